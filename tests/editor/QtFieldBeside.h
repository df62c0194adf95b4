#pragma once

#include <QPlainTextEdit>

#include <memory>

// Qt's own text field as the reference the code editor is compared with: shown at the editor's
// size, its lines never wrapped, so that its lines and columns are the editor's.
inline std::unique_ptr<QPlainTextEdit> qtFieldBeside(const QWidget& editor)
{
    auto field = std::make_unique<QPlainTextEdit>();
    field->setLineWrapMode(QPlainTextEdit::NoWrap);
    field->resize(editor.size());
    field->show();
    return field;
}
