#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

class QCloseEvent;

namespace tovrek {

class InitDialogController;
class MainFrame;

// The set-up dialog: a board file to start from, and who plays each side.
// Modal over the board window; only "Start!" closes it.
class InitDialog : public QDialog {
    Q_OBJECT

public:
    // Indexes of the choices "Manual" and "AI" in both lists.
    static constexpr int MANUAL_STRATEGY_ID = 0;
    static constexpr int AI_STRATEGY_ID = 1;

    // Builds the dialog, attaches the listener as its controller and shows the
    // dialog; returns only once "Start!" has closed it. Call on the toolkit's thread.
    InitDialog(MainFrame* owner, InitDialogController& listener);

    QPushButton& getStartButton() const noexcept { return *startButton; }
    QPushButton& getLoadButton() const noexcept { return *loadButton; }
    // "none", or the absolute path of the chosen board file.
    QLineEdit& getGameToLoadField() const noexcept { return *gameToLoadField; }
    QComboBox& getWhiteStrategyBox() const noexcept { return *whiteStrategyBox; }
    QComboBox& getBlackStrategyBox() const noexcept { return *blackStrategyBox; }
    InitDialogController& getController() const noexcept { return controller; }

    // Closes the dialog for good; its fields stay readable.
    void dispose();

    // Escape would reject the dialog: here it does nothing.
    void reject() override {}

protected:
    // The close box does nothing; the choices must be confirmed with "Start!".
    void closeEvent(QCloseEvent* event) override;

private:
    void initFilePanel(QVBoxLayout& content);
    void initStrategyPanel(QVBoxLayout& content);
    void initStartButton(QVBoxLayout& content);

    InitDialogController& controller;
    QWidget* filePanel = nullptr;
    QWidget* strategyPanel = nullptr;
    QPushButton* startButton = nullptr;
    QPushButton* loadButton = nullptr;
    QLineEdit* gameToLoadField = nullptr;
    QComboBox* whiteStrategyBox = nullptr;
    QComboBox* blackStrategyBox = nullptr;
    bool disposed = false;
};

} // namespace tovrek
