#pragma once

#include "editor/CodeEditField.h"
#include "platform/Host.h"
#include "platform/Ticks.h"
#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <memory>

// An editor shown at a fixed size and focused, with the scripted host and a clock the test moves
// in ticks (sixty to the second).
class ShownEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Host::install(&host);
        host.onUnexpected = [](const QString& what) { ADD_FAILURE() << "unexpected " << what.toStdString(); };
        setTicks(10000);
        Ticks::setSource([this] { return mMilliseconds; });
        editor = std::make_unique<CodeEditField>();
        editor->resize(400, 300);
        editor->setTextFont(QStringLiteral("System"));
        editor->setTextSize(12);
        editor->show();
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(editor.get(), &in);
    }
    void TearDown() override
    {
        // A click with Ctrl leaves the application believing Ctrl is still down; tests after
        // this one that type without events would read it as held.
        QTest::keyRelease(editor.get(), Qt::Key_Control);
        editor.reset();
        Ticks::setSource({});
        Host::install(nullptr);
    }

    void setTicks(qint64 ticks)
    {
        mTicks = ticks;
        mMilliseconds = (ticks * 1000 + 59) / 60;
    }
    void wait(qint64 ticks) { setTicks(mTicks + ticks); }

    void setText(const QString& text, int caret = 0)
    {
        editor->setText(text);
        editor->changeSelection(caret, 0, false);
    }
    // Each key comes a tick after the one before, as typing does.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        wait(1);
        QTest::keyClick(editor.get(), k, mods);
    }

    TestFolders folders;
    ScriptedHost host;
    std::unique_ptr<CodeEditField> editor;
    qint64 mTicks = 0;
    qint64 mMilliseconds = 0;
};
