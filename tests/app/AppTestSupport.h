/*
 * Gives the application tests a common base that resets the static state of App, the settings, the
 * language and the resource caches, and sends dialogs to a host that records them.
 */
#pragma once

#include "app/App.h"
#include "language/Language.h"
#include "platform/AppResources.h"
#include "settings/INI_Read_Write.h"
#include "support/QtPrinters.h"
#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

// Fresh folders, a scripted host, the application's state at its start values and a quit
// that only counts, for every test.
class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App::VersionNumber.clear();
        App::OpenFile.clear();
        App::Debug = false;
        App::Now = [] { return QDateTime::currentDateTime(); };
        // The function holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        App::QuitProgram = [this] { ++quits; };
        App::ClearQuitRequest();
        INI_Read_Write::ResetToStartValues();
        Language::ResetToStartValues();
        AppResources::ResetCaches();
        // A dialog that the test did not prepare for becomes a test failure.
        host.onUnexpected = [](const QString& what) {
            ADD_FAILURE() << "Unexpected dialog: " << what.toStdString();
        };
    }

    void TearDown() override
    {
        App::QuitProgram = nullptr;
        App::ClearQuitRequest();
        App::Debug = false;
        AppResources::ResetCaches();
    }

    TestFolders folders;
    ScriptedHost host;
    // Must stay below host: members are destroyed in reverse order, so the host is still there
    // when it is taken out of use.
    ScopedHost scoped{host};
    int quits = 0;
};
