#pragma once

#include "canvas/CanvasGlobals.h"
#include "platform/Folders.h"
#include "settings/INI_Read_Write.h"
#include "settings/SettingsTarget.h"
#include "settings/SettingsWriter.h"
#include "skin/Module1.h"
#include "skin/PictureSelection.h"

#include "support/BrowserLists.h"
#include "support/QtPrinters.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QStringList>

// Fresh folders and settings globals at their start values for every test.
class SettingsFixture : public ::testing::Test
{
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset()
    {
        INI_Read_Write::ResetToStartValues();
        // The module globals the file reads and writes, as the start-up leaves them.
        Module1::ResetSettingsToStartValues();
        Module1::ManualSelection = std::make_shared<PictureSelection>();
        CanvasGlobals::Invert_MouseWheel = true;
        resetBrowserLists();
        INI_Read_Write::SetTarget(nullptr);
        SettingsWriter::BeforeCommit = nullptr;
    }

    static QString configPath() { return Folders::settingsFile(); }
    static void seed(const QString& text) { TestFolders::writeFile(configPath(), text); }
    static QString written() { return TestFolders::readFile(configPath()); }
    static QStringList writtenLines() { return written().split(QLatin1Char('\n')); }

    TestFolders folders;
};

// Stands in for the main window: hands over fixed control values and records what it gets.
class FakeTarget : public SettingsTarget
{
public:
    std::function<void(ControlSettings&)> onCollect;
    int collects = 0;
    QList<Source> applied;
    ControlSettings lastApplied;

    void collectSettings(ControlSettings& values) override
    {
        ++collects;
        if (onCollect)
            onCollect(values);
    }
    void applySettings(const ControlSettings& values, Source source) override
    {
        applied.append(source);
        lastApplied = values;
    }
};
