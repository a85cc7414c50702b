// Shows one graph style dialog with the real modal loop for a few seconds, so that it can be
// looked at: style_dialogs_preview <template: 756 755 114 207 208 123 377 824 825> [seconds].
// Resources come from ORVAN_RESOURCE_DIR or the build tree.

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <memory>

#include "shell/style_dialogs.h"
#include "platform/plain_numbers.h"

namespace {

// The timer is armed before doModal because doModal returns only once the dialog has ended; the
// callback then runs inside the modal loop. It holds the dialog by reference, so the dialog has to
// outlive the loop.
int run(platform::Dialog& dialog, int seconds)
{
    QTimer::singleShot(seconds * 1000, [&dialog] { dialog.endDialog(2); });
    return dialog.doModal();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // On Unix, building the application object sets the process locale from the environment, so a
    // numeric locale chosen before that point would be overwritten.
    platform::useCNumericLocale();
    // atoi yields 0 for text that is not a number, which no case matches, so such an argument ends
    // in the default branch.
    const int which = argc > 1 ? std::atoi(argv[1]) : 756;
    // With 0 seconds the dialog closes as soon as its loop first handles timers.
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 5;
    switch (which) {
    case 756: {
        orvan::CLineStyleDialog d;
        d.m_nLineType = 0;
        d.m_nWidth = 3;
        return run(d, seconds);
    }
    case 755: {
        orvan::CPointStyleDialog d;
        d.m_nSymbol = 4;
        d.m_bFilled = 1;
        d.m_nSize = 5;
        return run(d, seconds);
    }
    case 114: {
        orvan::CFillPatternDialog d;
        d.m_nPattern = 4;
        return run(d, seconds);
    }
    case 207: {
        orvan::CMarkerStyleDialog d;
        d.m_nFrameMode = 1;
        d.m_nMarkStyle = {1, 0, 2};
        d.m_bAxisEnabled = {1, 1, 0};
        return run(d, seconds);
    }
    case 208: {
        orvan::CGridStyleDialog d;
        d.m_nFamily = 1;
        d.m_nRow = 2;
        return run(d, seconds);
    }
    case 123: {
        orvan::CFontFaceDialog d;
        d.m_strText = "Weights of ten";
        d.m_font.face = "Courier";
        return run(d, seconds);
    }
    case 377: {
        orvan::CTextEntriesDialog d;
        d.m_lines[0] = "Sample 1";
        d.m_lines[1] = "Sample 2";
        return run(d, seconds);
    }
    case 824: {
        orvan::CAxisScalingDialog d;
        d.m_from = 0;
        d.m_to = 100;
        d.m_by = 2.5;
        return run(d, seconds);
    }
    // Serves 825 and also each number without a case of its own, so an unknown template shows the
    // graph text dialog instead of an error.
    default: {
        orvan::CGraphTextDialog d;
        d.m_strLabels = "Low\r\nMedium\r\nHigh\r\n";
        return run(d, seconds);
    }
    }
}
