#pragma once

#include "tools/SkinElement.h"

// A button of a remote-control page, or a link to another page.
class SkinButton : public SkinElement
{
public:
    // The button's command, or a page link's tag text with its x and y.
    QString action;
};
