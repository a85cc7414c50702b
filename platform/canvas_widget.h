#pragma once

// A window that is drawn through a canvas. The window keeps its picture: a paint event that
// follows invalidate() or a resize draws it anew through paintCanvas; any other paint event
// only shows it. Outside paint events, drawingContext() draws straight into the picture, which
// is what outlines drawn by exclusive-or and copies of the window's current picture rely on.

#include <QImage>
#include <QWidget>

#include <memory>

#include "platform/canvas.h"

namespace platform {

class ORVAN_EXPORT CanvasWidget : public QWidget {
public:
    explicit CanvasWidget(QWidget* parent = nullptr);
    ~CanvasWidget() override;

    // Has the whole picture drawn anew at the next paint event.
    void invalidate();
    // A canvas on the window's picture, in client pixels; the window shows what it drew
    // when it goes.
    std::unique_ptr<Canvas> drawingContext();
    // The window's picture as it stands (not a new drawing).
    const QImage& picture() const { return picture_; }
    DeviceCaps deviceCaps() const;

protected:
    // Draws the whole client area; the default fills it white.
    virtual void paintCanvas(Canvas& canvas);
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void redrawIfNeeded();

    QImage picture_;
    bool stale_ = true;
};

}  // namespace platform
