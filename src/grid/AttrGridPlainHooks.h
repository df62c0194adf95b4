#pragma once

#include "grid/AttrGridViewHooks.h"

// Placeholder pictures for a grid without a view: plain grey shapes of the right sizes, drawn
// without fonts so the model also runs without a GUI application.
class AttrGridPlainHooks : public AttrGridViewHooks
{
public:
    void LoadButtons(AttrGridBox& grid, bool force) override;
    QImage DrawCustomButton(const AttrGridBox& grid, const QString& caption) override;

    static AttrGridPlainHooks& instance();
};
