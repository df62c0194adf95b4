#pragma once

#include "AppTestSupport.h"

#include "app/About_Window.h"
#include "skin/IconsModule.h"

// The language read and the icons open, as the About window wants them; the window shown by a
// test is deleted after it.
class AboutWindowFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Language::ReadLanguage();
        IconsModule::Open();
    }

    void TearDown() override
    {
        delete About_Window::Instance();
        IconsModule::IconList.clear();
        AppFixture::TearDown();
    }
};
