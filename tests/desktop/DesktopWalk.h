#pragma once

#include "ModalAnswers.h"

#include <gtest/gtest.h>

#include <QString>

class MainWindow;

// The fixture of a walk through the program: the platform checked, the dialogs answered, and at
// the end the answers given listed and no dialog left open.
class DesktopWalk : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The program, started with the skin (and its picture) as its launch document.
    MainWindow* startWithSkin(const QString& skin, const QString& params = QString());
    // The program is still there and answers: its application menu opens and closes again.
    void expectAnswering(MainWindow& w);
    // Every queued answer given, and no dialog or menu open any more.
    bool waitForAnswers();

    ModalAnswers answers;
};
