// The design-creation wizard from the plug-in's export, its dialogs driven as a user moves back
// and forth: Back keeps what was typed in every dialog, and Cancel leaves the experiment as it
// was.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "datasheet/experiment_file.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/plugin_library.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/host_interfaces.h"
#include "tests/support/help_context_application.h"

namespace {

using Application = orvan::test::HelpContextApplication;

TEST(DesignWizard, BackKeepsEveryValueAndCancelChangesNothing)
{
    platform::PluginLibrary module = platform::PluginLibrary::open(ORVAN_DUMAREL_MODULE);
    ASSERT_TRUE(module) << module.error();
    auto* announce = module.entry<records::AnnounceEntry>("IsDoeLoaded");
    auto* create = module.entry<records::DesignCreateEntry>("DOECreateDialog");
    ASSERT_TRUE(announce && create);
    Application application;
    std::string buffer;
    ASSERT_EQ(announce(&application, &buffer, 1), 1);

    records::ExperimentRecord& experiment = *gridell::GetExperiment();
    experiment.factorCount = 5;
    experiment.responseCount = 2;
    const records::ExperimentRecord before = experiment;

    // Each step: the dialog expected, what is checked there, what is done.
    std::vector<std::string> seen;
    int opened = 0;
    platform::DialogDriver drive;
    drive.drive = [&](platform::DialogSession& s) {
        const int id = s.templateId();
        seen.push_back(std::to_string(id));
        switch (opened++) {
        case 0: // class and sizes: 2 responses
            ASSERT_EQ(id, 570);
            s.setText(141, "2");
            s.setText(143, "first try");
            s.press(platform::kIdOk);
            break;
        case 1: // factor A named, factor B made categorical
            ASSERT_EQ(id, 571);
            s.setText(141, "Temp");
            s.setText(142, "100");
            s.setText(143, "200");
            s.chooseRadio(177);
            s.setCheck(107, 0);
            s.setText(142, "lo");
            s.setText(143, "hi");
            s.press(platform::kIdOk);
            break;
        case 2: // response 2 named, then Back
            ASSERT_EQ(id, 572);
            s.chooseRadio(177);
            s.setText(141, "Yield");
            s.press(119);
            break;
        case 3: // the factors as typed; Back again
            ASSERT_EQ(id, 571);
            EXPECT_EQ(s.text(141), "Factor_B");
            EXPECT_EQ(s.check(107), 0);
            EXPECT_EQ(s.text(142), "lo");
            s.chooseRadio(176);
            EXPECT_EQ(s.text(141), "Temp");
            EXPECT_EQ(s.text(142), "100");
            s.press(119);
            break;
        case 4: // the class dialog as left
            ASSERT_EQ(id, 570);
            EXPECT_EQ(s.text(141), "2");
            EXPECT_EQ(s.text(143), "first try");
            s.press(platform::kIdOk);
            break;
        case 5:
            ASSERT_EQ(id, 571);
            s.press(platform::kIdOk);
            break;
        case 6: // the response named before Back
            ASSERT_EQ(id, 572);
            s.chooseRadio(177);
            EXPECT_EQ(s.text(141), "Yield");
            s.press(platform::kIdOk);
            break;
        case 7: // the selection, then the options; Back from the options keeps the selection
            ASSERT_EQ(id, 574);
            {
                // The headings and the list share a fixed-pitch font, and the headings fit
                // their line, so that every column stands under its heading.
                const QWidget* heading = s.dialog().getDlgItem(306)->widget();
                const QWidget* list = s.dialog().getDlgItem(347)->widget();
                const QFontMetrics metrics(heading->font());
                EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiiii")),
                          metrics.horizontalAdvance(QStringLiteral("MMMMM")));
                EXPECT_EQ(heading->font(), list->font());
                const QString text = QString::fromStdString(s.text(306));
                EXPECT_LE(metrics.horizontalAdvance(text), heading->width()) << s.text(306);
            }
            s.selectItem(347, 3);
            s.press(platform::kIdOk);
            break;
        case 8:
            ASSERT_EQ(id, 575);
            s.setText(142, "2");
            s.press(120);
            break;
        case 9:
            ASSERT_EQ(id, 574);
            s.press(platform::kIdOk);
            break;
        case 10: // the same design: its options as typed
            ASSERT_EQ(id, 575);
            EXPECT_EQ(s.text(142), "2");
            s.press(platform::kIdCancel);
            break;
        default:
            ADD_FAILURE() << "dialog " << id << " opened after the wizard should have ended";
            s.press(platform::kIdCancel);
        }
    };
    const platform::ScopedDialogDriver driver(drive);
    records::COrvanDoc casebook;
    EXPECT_EQ(create(1, &casebook, nullptr, nullptr, -1), 0);
    EXPECT_EQ(opened, 11) << testing::PrintToString(seen);
    // Cancelled: the record is as it was.
    EXPECT_EQ(experiment.factorCount, before.factorCount);
    EXPECT_EQ(experiment.responseCount, before.responseCount);
    EXPECT_EQ(experiment.factorNames, before.factorNames);
}

// The module's exports with the Commentator announced, as the program loads them.
struct Wizard {
    platform::PluginLibrary module = platform::PluginLibrary::open(ORVAN_DUMAREL_MODULE);
    Application application;
    std::string buffer;
    records::DesignCreateEntry* create = nullptr;

    Wizard()
    {
        auto* announce = module.entry<records::AnnounceEntry>("IsDoeLoaded");
        create = module.entry<records::DesignCreateEntry>("DOECreateDialog");
        if (announce)
            announce(&application, &buffer, 1);
    }

    // Creates a new design, each dialog handed to `step` with its place in the run (from 0);
    // returns what the wizard answered.
    int createNew(const std::function<void(platform::DialogSession&, int)>& step)
    {
        int opened = 0;
        platform::DialogDriver drive;
        drive.drive = [&](platform::DialogSession& s) { step(s, opened++); };
        const platform::ScopedDialogDriver driver(drive);
        records::COrvanDoc casebook;
        return create(1, &casebook, nullptr, nullptr, -1);
    }
};

TEST(DesignWizard, RedefiningAnUntouchedDesignShowsOnlyItsOptionsAndRebuildsItWithItsSeed)
{
    Wizard wizard;
    ASSERT_TRUE(wizard.module && wizard.create) << wizard.module.error();
    std::vector<int> seen;
    platform::DialogDriver drive;
    drive.drive = [&](platform::DialogSession& s) {
        seen.push_back(s.templateId());
        s.press(platform::kIdOk);
    };
    const platform::ScopedDialogDriver driver(drive);
    records::COrvanDoc casebook;
    ASSERT_EQ(wizard.create(1, &casebook, nullptr, nullptr, -1), 1);
    EXPECT_EQ(seen, (std::vector<int>{570, 571, 572, 574, 575}));
    const records::ExperimentRecord& experiment = *gridell::GetExperiment();
    ASSERT_EQ(experiment.runCount, 8);
    const std::vector<double> runs = experiment.runMatrix;

    // No results in the sheet: the definitions are taken as they stand and the design's own
    // option dialog is the only one asked; accepted unchanged, the same randomised runs return.
    seen.clear();
    ASSERT_EQ(wizard.create(0, &casebook, nullptr, nullptr, -1), 1);
    EXPECT_EQ(seen, std::vector<int>{575});
    EXPECT_EQ(experiment.runMatrix, runs);
}

TEST(DesignWizard, AnotherDesignChosenAfterBackTakesItsOwnCentrePoints)
{
    Wizard wizard;
    ASSERT_TRUE(wizard.module && wizard.create) << wizard.module.error();
    int opened = 0;
    std::string centrePoints;
    EXPECT_EQ(wizard.createNew([&](platform::DialogSession& s, int step) {
        opened = step + 1;
        switch (step) {
        case 0: // a response-surface design of three factors
            s.chooseRadio(177);
            s.setText(142, "3");
            s.press(platform::kIdOk);
            break;
        case 3: // the central composite design first
            s.selectItem(347, 0);
            s.press(platform::kIdOk);
            break;
        case 4: // its options: centre points typed, then Back
            ASSERT_EQ(s.templateId(), 636);
            EXPECT_EQ(s.text(141), "2");
            s.setText(141, "5");
            s.press(120);
            break;
        case 5: // the Box-Behnken design instead
            s.selectItem(347, 3);
            s.press(platform::kIdOk);
            break;
        case 6:
            ASSERT_EQ(s.templateId(), 575);
            centrePoints = s.text(141);
            s.press(platform::kIdCancel);
            break;
        default:
            s.press(platform::kIdOk);
        }
    }),
              0);
    EXPECT_EQ(opened, 7);
    // Its catalogue default, not the 5 typed for the other design.
    EXPECT_EQ(centrePoints, "3");
}

TEST(DesignWizard, LimitsWithoutASimplexDesignLeaveTheUserSpecifiedDesignChosen)
{
    Wizard wizard;
    ASSERT_TRUE(wizard.module && wizard.create) << wizard.module.error();
    const platform::MessageBoxHook previous = platform::setMessageBoxHook(
        [](const platform::MessageBoxRequest& r) { return platform::defaultAnswer(r.style); });
    std::vector<int> seen;
    std::vector<int> listed;
    std::vector<int> chosen;
    const int created = wizard.createNew([&](platform::DialogSession& s, int step) {
        seen.push_back(s.templateId());
        switch (step) {
        case 0: // a mixture of three components
            s.chooseRadio(178);
            s.press(platform::kIdOk);
            break;
        case 1: // A kept below half: no simplex design fits
            s.setText(143, "0.5");
            s.press(platform::kIdOk);
            break;
        case 3: // the selection: only the user-specified design; Back to the components
        case 7: // every design again
            listed.push_back(s.dialog().getDlgItem(347)->count());
            chosen.push_back(s.dialog().getDlgItem(347)->curSel());
            s.press(step == 3 ? 119 : platform::kIdCancel);
            break;
        case 4: // the responses, Back once more
            s.press(119);
            break;
        case 5: // the limits of the whole simplex again
            s.setText(143, "1");
            s.press(platform::kIdOk);
            break;
        default:
            s.press(platform::kIdOk);
        }
    });
    platform::setMessageBoxHook(previous);
    EXPECT_EQ(created, 0);
    EXPECT_EQ(seen, (std::vector<int>{570, 639, 572, 574, 572, 639, 572, 574}));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], 1);
    ASSERT_GT(listed[1], 1);
    // Back there, the user-specified design (the last entry) stays the chosen one.
    EXPECT_EQ(chosen[1], listed[1] - 1);
}

TEST(DesignWizard, TwoCategoricalFactorsGreyEveryCentrePointControl)
{
    Wizard wizard;
    ASSERT_TRUE(wizard.module && wizard.create) << wizard.module.error();
    std::vector<int> enabled;
    EXPECT_EQ(wizard.createNew([&](platform::DialogSession& s, int step) {
        switch (step) {
        case 1: // factors A and B categorical
            s.setCheck(107, 0);
            s.chooseRadio(177);
            s.setCheck(107, 0);
            s.press(platform::kIdOk);
            break;
        case 4: // the options: the group, its label, field and placement buttons
            ASSERT_EQ(s.templateId(), 575);
            for (const int id : {380, 373, 141, 176, 177, 178, 181}) {
                const platform::DialogItem* item = s.dialog().getDlgItem(id);
                enabled.push_back(item == nullptr ? -1 : item->isEnabled() ? 1 : 0);
            }
            s.press(platform::kIdCancel);
            break;
        default:
            s.press(platform::kIdOk);
        }
    }),
              0);
    EXPECT_EQ(enabled, (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
}

TEST(DesignWizard, AStoredDesignThatCannotBeReadIsReportedToTheCaller)
{
    Wizard wizard;
    auto* read = wizard.module.entry<records::ReadDesignEntry>("ReadDesign");
    ASSERT_TRUE(read) << wizard.module.error();
    // The first screening design, whose data file is then nowhere to be found.
    platform::DialogDriver drive;
    drive.drive = [](platform::DialogSession& s) { s.press(platform::kIdOk); };
    const platform::ScopedDialogDriver driver(drive);
    records::COrvanDoc casebook;
    ASSERT_EQ(wizard.create(1, &casebook, nullptr, nullptr, -1), 1);
    std::vector<int> messages;
    const platform::MessageBoxHook previous = platform::setMessageBoxHook([&](const platform::MessageBoxRequest& r) {
        messages.push_back(r.messageId);
        return platform::defaultAnswer(r.style);
    });
    casebook.dataFilePath = "no such file.kdx";
    EXPECT_EQ(read(&casebook), 0);
    platform::setMessageBoxHook(previous);
    EXPECT_EQ(messages.size(), 1u);
}

} // namespace
