#pragma once

// The start-up picture: a borderless window centred over the main window while the start-up
// runs, gone after 750 milliseconds or at the first key or mouse-button press.

#include <QPixmap>
#include <QWidget>

#include "records/export.h"

class QTimer;

namespace orvan {

class ORVAN_EXPORT CSplashWnd : public QWidget {
public:
    ~CSplashWnd() override;

    // Whether the start-up shows the picture at all.
    static void EnableSplashScreen(bool enable);
    // Shows the picture over the parent when it is enabled and none is shown; a missing
    // picture shows nothing.
    static void ShowSplashScreen(QWidget* parent);
    static void HideSplashScreen();
    // The picture being shown, or null.
    static CSplashWnd* current();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CSplashWnd(QWidget* parent, QPixmap picture);

    QPixmap picture_;
    QTimer* timer_;
};

}  // namespace orvan
