#pragma once

// Tabular and Graphical Options: the dialog that chooses, one check box per item, which
// tabular items (text panes) or graphical items (graph panes) an analysis window shows, and
// what the window's two commands do with the choice.

#include <array>
#include <memory>
#include <string>

#include "platform/dialog.h"
#include "records/analysis_record.h"
#include "records/export.h"

namespace orvan {

inline constexpr int kTabularMode = 0;
inline constexpr int kGraphicalMode = 1;
inline constexpr int kMaxItemsOfAKind = 7;

// One member per number N of items of the chosen kind (1 to 7). The boxes are named after the
// items of the current analysis record and start ticked for the items its panes show now.
class ORVAN_EXPORT CTabGraphOptionsDialog : public platform::Dialog {
public:
    int m_nMode = kTabularMode;  // set by the caller
    int m_nProcCode = 0;         // set by the caller; selects the help context
    // Check state of box 107 + k, which stands for item k + 1 (tabular) or item k + 8
    // (graphical); only the first N are used.
    std::array<int, kMaxItemsOfAKind> m_bItem{};

    int itemCount() const { return items_; }
    // The window title the dialog gave itself.
    const std::string& title() const { return title_; }

protected:
    CTabGraphOptionsDialog(int items, int templateId);

    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
    void onCancel() override;
    void onHelp() override;
    void onCommand(int id, platform::Notification code) override;

private:
    int items_;
    std::string title_;
};

class ORVAN_EXPORT CTabGraphOptionsDialog1 : public CTabGraphOptionsDialog {
public:
    CTabGraphOptionsDialog1();
};
class ORVAN_EXPORT CTabGraphOptionsDialog2 : public CTabGraphOptionsDialog {
public:
    CTabGraphOptionsDialog2();
};
class ORVAN_EXPORT CTabGraphOptionsDialog3 : public CTabGraphOptionsDialog {
public:
    CTabGraphOptionsDialog3();
};
class ORVAN_EXPORT CTabGraphOptionsDialog4 : public CTabGraphOptionsDialog {
public:
    CTabGraphOptionsDialog4();
};
class ORVAN_EXPORT CTabGraphOptionsDialog5 : public CTabGraphOptionsDialog {
public:
    CTabGraphOptionsDialog5();
};
class ORVAN_EXPORT CTabGraphOptionsDialog6 : public CTabGraphOptionsDialog {
public:
    CTabGraphOptionsDialog6();
};
class ORVAN_EXPORT CTabGraphOptionsDialog7 : public CTabGraphOptionsDialog {
public:
    CTabGraphOptionsDialog7();
};

// The member for that number of items; null outside 1 to 7.
ORVAN_EXPORT std::unique_ptr<CTabGraphOptionsDialog> makeTabGraphOptionsDialog(int items);

// The name of the record's item (1 to 14) as the dialog's boxes show it.
ORVAN_EXPORT std::string paneItemName(const records::CProcDoc& record, int item);

// The help context of Tabular (mode 0) or Graphical Options (mode 1) of a procedure; 0 none.
ORVAN_EXPORT int itemOptionsHelpContext(int code, int mode);

// What the analysis window applies after its Tabular or Graphical Options command.
struct PaneChoice {
    // The record's pane items changed: the window marks the Casebook modified, lays out the
    // panes of that kind again and rebuilds the items marked dirty.
    bool changed = false;
    // Text panes whose rows keep their own text (edit panes): the row whose text the pane of
    // each row shows from now on, -1 for an empty text. Graph panes: every entry -1.
    std::array<int, records::kPaneCount> textFromRow{-1, -1, -1, -1, -1, -1, -1};
};

// The window's Tabular Options and Graphical Options commands, after the window's own checks
// (nothing while a graph holds the mouse). The record becomes the current record. On OK the
// pane items of that kind are the ticked items in box order, without gaps; an item that was
// not shown before is marked dirty, one that was shown keeps its state. An analysis without
// tabular items gets no dialog and ends with every text pane empty; one without graphical
// items gets message 1175. Cancel changes nothing.
ORVAN_EXPORT PaneChoice ChooseTabularItems(records::CProcDoc& record);
ORVAN_EXPORT PaneChoice ChooseGraphicalItems(records::CProcDoc& record);

}  // namespace orvan
