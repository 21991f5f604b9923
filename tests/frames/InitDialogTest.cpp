/*
 * Tests the start dialog and the save chooser by answering them the way a person would. Each
 * answer is armed with whenModalShows before the modal window is made, because making the dialog
 * shows it and returns only after it is answered; the answer must end by clicking Start. The
 * dialog tests check its controls and defaults, the player ids Start hands the controller for each
 * choice, that closing and Escape do not dismiss it, and how Load game shows chosen paths. The
 * chooser tests call showSaveDialog and check its folder, absolute result, question before
 * replacing a file, and cancel.
 */
#include "frames/FramesTestSupport.h"

#include "frames/ButtonFrame.h"
#include "frames/FileChooser.h"
#include "frames/InitDialog.h"
#include "frames/InitDialogController.h"
#include "frames/StandaloneTovrek.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tovrek {
namespace {

using namespace std::chrono_literals;

// Types the name into the chooser's file name field, as a person does. (Its
// selectFile leaves the field alone while the field has the focus.)
void typeFileName(QFileDialog& chooser, const QString& name)
{
    // The field is found by its object name; if it is missing, the assertion fails and ends the
    // helper early.
    auto* field = chooser.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(field, nullptr);
    field->setText(name);
}

class InitDialogTest : public ::testing::Test {
protected:
    void SetUp() override { frame->initDraw(); }

    // Shows the dialog and answers it with `answer`, which must end with "Start!".
    void show(std::function<void(InitDialog&)> answer)
    {
        // answered lives until show returns, so a timer that never fired is deleted with it and
        // does not reach a later test.
        const auto answered = test::whenModalShows<InitDialog>(std::move(answer));
        // The constructor returns only once the dialog is answered, as the tests then find it
        // hidden.
        dialog = std::make_unique<InitDialog>(frame.get(), controller);
    }

    std::unique_ptr<ButtonFrame> frame = std::make_unique<ButtonFrame>();
    // Receives the choices when Start is clicked.
    InitDialogController controller;
    std::unique_ptr<InitDialog> dialog;
};

TEST_F(InitDialogTest, OffersAFileAndTwoChoicesWithManualForWhiteAndAIForBlack)
{
    show([this](InitDialog& shown) {
        EXPECT_TRUE(shown.isModal());
        EXPECT_EQ(shown.parent(), frame.get());
        EXPECT_EQ(shown.size(), QSize(300, 300));
        EXPECT_EQ(shown.getGameToLoadField().text(), "none");
        EXPECT_TRUE(shown.getGameToLoadField().isReadOnly());
        EXPECT_EQ(shown.getLoadButton().text(), "Load game");
        EXPECT_EQ(shown.getStartButton().text(), "Start!");
        for (QComboBox* box : {&shown.getWhiteStrategyBox(), &shown.getBlackStrategyBox()}) {
            ASSERT_EQ(box->count(), 2);
            EXPECT_EQ(box->itemText(0), "Manual");
            EXPECT_EQ(box->itemText(1), "AI");
            EXPECT_FALSE(box->isEditable());
        }
        EXPECT_EQ(shown.getWhiteStrategyBox().currentIndex(), InitDialog::MANUAL_STRATEGY_ID);
        EXPECT_EQ(shown.getBlackStrategyBox().currentIndex(), InitDialog::AI_STRATEGY_ID);
        // Still undecided.
        EXPECT_EQ(controller.getWhiteStrategyId(), StandaloneTovrek::NONE);
        shown.getStartButton().click();
    });
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(controller.getWhiteStrategyId(), StandaloneTovrek::MANUAL);
    // The AI choice gives the BACKTRACK player, and the field's "none" means that no game is
    // loaded.
    EXPECT_EQ(controller.getBlackStrategyId(), StandaloneTovrek::BACKTRACK);
    EXPECT_EQ(controller.getGameToLoadString(), std::nullopt);
}

struct ChoiceCase {
    const char* name;
    // Index set in the White box; -1 leaves it with no selection.
    int whiteIndex;
    int blackIndex;
    // Id the controller must give for White after Start.
    int whiteId;
    int blackId;
};

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class InitDialogChoiceTest : public InitDialogTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(InitDialogChoiceTest, StartGivesThePlayerIdOfEachChoice)
{
    const ChoiceCase& choice = GetParam();
    show([&](InitDialog& shown) {
        shown.getWhiteStrategyBox().setCurrentIndex(choice.whiteIndex);
        shown.getBlackStrategyBox().setCurrentIndex(choice.blackIndex);
        shown.getStartButton().click();
    });
    EXPECT_EQ(controller.getWhiteStrategyId(), choice.whiteId);
    EXPECT_EQ(controller.getBlackStrategyId(), choice.blackId);
}

// As the cases show, index 0 (Manual) gives id 1, index 1 (AI) gives id 2, and no selection gives
// 0.
INSTANTIATE_TEST_SUITE_P(Choices, InitDialogChoiceTest,
                         ::testing::Values(ChoiceCase{"ManualAndAI", 0, 1, 1, 2}, ChoiceCase{"AIAndManual", 1, 0, 2, 1},
                                           ChoiceCase{"BothManual", 0, 0, 1, 1}, ChoiceCase{"BothAI", 1, 1, 2, 2},
                                           ChoiceCase{"NoSelection", -1, 1, 0, 2}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(InitDialogTest, TheCloseBoxAndEscapeDoNothing)
{
    show([](InitDialog& shown) {
        // close returns false because the dialog refuses to close.
        EXPECT_FALSE(shown.close());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&shown, &escape);
        EXPECT_TRUE(shown.isVisible());
        // After Escape the dialog is still the active modal window, so only Start can end it.
        EXPECT_EQ(QApplication::activeModalWidget(), &shown);
        shown.getStartButton().click();
    });
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(controller.getWhiteStrategyId(), StandaloneTovrek::MANUAL);
}

TEST_F(InitDialogTest, LoadGameShowsTheChosenPathAndACancelKeepsIt)
{
    // Each press of Load game takes the next answer, and no value means the person cancelled: the
    // first cancel keeps the first path, and the second cancel keeps the second.
    std::vector<std::optional<QString>> answers{"/games/first.board", std::nullopt, "/games/second.board",
                                                std::nullopt};
    std::vector<QString> shownPaths;
    show([&](InitDialog& shown) {
        // The chooser is swapped for this lambda, which checks that it is opened over the dialog
        // and in "./saves".
        controller.setFileChooser([&](QWidget* parent, const QString& folder) {
            EXPECT_EQ(parent, &shown);
            EXPECT_EQ(folder, "./saves");
            std::optional<QString> answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
        for (int press = 0; press < 4; ++press) {
            shown.getLoadButton().click();
            shownPaths.push_back(shown.getGameToLoadField().text());
        }
        shown.getStartButton().click();
    });
    EXPECT_EQ(shownPaths, (std::vector<QString>{"/games/first.board", "/games/first.board", "/games/second.board",
                                                "/games/second.board"}));
    EXPECT_EQ(controller.getGameToLoadString(), "/games/second.board");
}

TEST_F(InitDialogTest, OnlyTheExactTextNoneMeansNoFile)
{
    show([](InitDialog& shown) {
        // Only the exact text "none" means no file; "None" is handed on as a path.
        shown.getGameToLoadField().setText("None");
        shown.getStartButton().click();
    });
    EXPECT_EQ(controller.getGameToLoadString(), "None");
}

// The chooser that the program shows: the toolkit's save dialog.
class SaveDialogTest : public ::testing::Test {
protected:
    // Shows the chooser over a window and answers it; gives its result.
    std::optional<QString> choose(const QString& folder, std::function<void(QFileDialog&)> answer,
                                  bool confirmReplace = true)
    {
        // The chooser needs a window to open over; this one lives only while the call runs.
        ButtonFrame parent;
        const auto answered = test::whenModalShows<QFileDialog>(std::move(answer));
        // showSaveDialog blocks until the armed answer accepts or rejects the chooser.
        return showSaveDialog(&parent, folder, confirmReplace);
    }

    // Chooses the named file in the chooser; a question whether to replace
    // it is counted and answered yes.
    std::function<void(QFileDialog&)> chooseFile(const QString& name)
    {
        return [this, name](QFileDialog& chooser) {
            // The question shows while accept runs below, and this answer is still alive at that
            // moment; it counts the question and answers yes.
            const auto answered = test::whenModalShows<QMessageBox>([this](QMessageBox& question) {
                ++questions;
                question.button(QMessageBox::Yes)->click();
            });
            typeFileName(chooser, name);
            // accept is called as a slot, the way the chooser's own button would call it, so a
            // save chooser checks for a file that exists.
            QMetaObject::invokeMethod(&chooser, "accept");
        };
    }

    // The number of replace questions asked during a choose.
    int questions = 0;

    test::TempDir dir;
};

TEST_F(SaveDialogTest, OpensInTheFolderAndGivesTheAbsolutePathOfANewFile)
{
    const QString folder = QString::fromStdString(dir.dir().string());
    const std::optional<QString> chosen = choose(folder, [&](QFileDialog& chooser) {
        EXPECT_EQ(chooser.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(QDir(chooser.directory()).canonicalPath(), QDir(folder).canonicalPath());
        typeFileName(chooser, "game.board");
        QMetaObject::invokeMethod(&chooser, "accept");
    });
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QDir(folder).absoluteFilePath("game.board"));
    EXPECT_TRUE(QDir::isAbsolutePath(*chosen));
}

TEST_F(SaveDialogTest, AFileThatExistsIsReplacedOnlyAfterAQuestion)
{
    const QString folder = QString::fromStdString(dir.dir().string());
    // Opening for writing creates the empty file; the temporary QFile closes it at the end of the
    // statement.
    QFile(QDir(folder).absoluteFilePath("old.board")).open(QIODevice::WriteOnly);
    // The file is given back only after exactly one question was asked and answered yes.
    EXPECT_EQ(choose(folder, chooseFile("old.board")), QDir(folder).absoluteFilePath("old.board"));
    EXPECT_EQ(questions, 1);
}

// No chooser is set on the controller here, so Load game shows the program's own; a chooser for
// loading must take a file that exists without asking to replace it.
TEST_F(InitDialogTest, LoadGameChoosesAFileThatExistsWithoutAskingToReplaceIt)
{
    test::TempDir saves;
    const QString file = QString::fromStdString(saves.file("saved.board"));
    QFile(file).open(QIODevice::WriteOnly);
    int questions = 0;
    show([&](InitDialog& shown) {
        // The answers are nested: the dialog's answer arms one for the chooser, and that one arms
        // one for a possible question.
        const auto chosen = test::whenModalShows<QFileDialog>([&](QFileDialog& chooser) {
            const auto answered = test::whenModalShows<QMessageBox>([&](QMessageBox& question) {
                ++questions;
                question.button(QMessageBox::Yes)->click();
            });
            typeFileName(chooser, file);
            QMetaObject::invokeMethod(&chooser, "accept");
        });
        shown.getLoadButton().click();
        shown.getStartButton().click();
    });
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(controller.getGameToLoadString(), file.toStdString());
}

TEST_F(SaveDialogTest, ACancelGivesNone)
{
    // Rejecting the chooser gives no path.
    EXPECT_EQ(choose(QString::fromStdString(dir.dir().string()), [](QFileDialog& chooser) { chooser.reject(); }),
              std::nullopt);
}

TEST_F(SaveDialogTest, AMissingFolderLeavesTheChooserInItsDefaultFolder)
{
    // dir.file("saves") names a folder that was never made, and the chooser then opens in the
    // current directory.
    const std::optional<QString> chosen =
        choose(QString::fromStdString(dir.file("saves")), [](QFileDialog& chooser) {
            EXPECT_EQ(QDir(chooser.directory()).canonicalPath(), QDir::current().canonicalPath());
            chooser.reject();
        });
    EXPECT_EQ(chosen, std::nullopt);
}

} // namespace
} // namespace tovrek
