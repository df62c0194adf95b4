// Placeholders for the editor's autocomplete, automatic indentation and gutter block
// highlight, which the key and mouse handling already call.

#include "editor/CodeEditField.h"

bool CodeEditField::fetchAutocompleteOptions()
{
    return false;
}

void CodeEditField::AutocompleteManual() {}

void CodeEditField::SelectNextPlaceholder() {}

bool CodeEditField::IndentLine_private(int, bool)
{
    return false;
}

void CodeEditField::CreateMouseOverBlockHighlight(int) {}

void CodeEditField::ReindentLinesFrom(int, int) {}
