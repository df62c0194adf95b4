#include "main_window/MainWindow.h"

#include "editor/CodeEditField.h"
#include "editor/HighlightDefinition.h"
#include "editor/PrefixTrie.h"
#include "grid/AttrGridBox.h"
#include "skin/PPTListModule.h"

#include <QScrollBar>
#include <QTimer>

// The code editor's opening and its text changes, as the window handles them.

void MainWindow::Skin_EditField_Open()
{
    mSkinEditField->SetScrollbars(mHorizontalSB, mVerticalSB);
    MyAutocomplete = std::make_shared<PrefixTrie>(CodeEditField::CodeEditFieldWords());
    if (!PPTListModule::XMLHighlight.isEmpty()) {
        auto definition = std::make_shared<HighlightDefinition>();
        if (definition->LoadFromXml(PPTListModule::XMLHighlight))
            mSkinEditField->setSyntaxDefinition(definition);
    }
}

// Every edit marks the document changed and re-arms the parse.
void MainWindow::Skin_EditField_TextChanged()
{
    setTextHasChanged(true);
    mSkinXMLTimer->start();
}
