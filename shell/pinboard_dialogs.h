#pragma once

// The Pinboard's dialogs: the layout of the current page and the question a paste asks when
// the cell already holds a graph.

#include <array>
#include <cstdint>

#include "platform/dialog.h"
#include "records/export.h"

namespace orvan {

class ORVAN_EXPORT CGalleryLayoutDialog : public platform::Dialog {
public:
    CGalleryLayoutDialog();

    int m_nLayout = 0;
    // Cells in columns 0, 1 and 2 of the custom arrangement.
    std::array<std::int32_t, 3> m_nColumnCells{1, 0, 0};
    // Carried through unchanged.
    std::array<std::int32_t, 3> m_nRowCells{1, 0, 0};

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
    void onCommand(int id, platform::Notification code) override;

private:
    void enableCustom(bool enabled);
};

class ORVAN_EXPORT CGalleryPasteDialog : public platform::Dialog {
public:
    CGalleryPasteDialog();
    // 0 replaces what the cell holds, 1 lays the new graph over it.
    int m_nChoice = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
};

} // namespace orvan
