#pragma once

#include "document/LoadedDocument.h"
#include "document/SkinTextFile.h"

#include <QList>
#include <QString>
#include <memory>

class iRemotePage;

// Reads the document's files: skin texts, the recovery copy, projects and remote sets. Nothing
// here asks the user or touches an open document; a failure leaves its reason in error().
class DocumentReader
{
public:
    // The system's reason for the last failure ("Permission denied"); empty when none is known.
    const QString& error() const { return mError; }

    // A skin file's whole text, decoded in its own encoding and split into the editor's text,
    // the sibling tool's data and, for the recovery copy, the document it stands for.
    bool readSkinFile(const QString& path, bool recoveryCopy, SkinTextFile::ReadResult& read,
                      TextFile::Decoded* decoded = nullptr);
    // A skin text (or the recovery copy) for the editor, with the project state a new document
    // starts with. A recovered text keeps its original file's encoding for the next save.
    bool readSkinText(const QString& path, bool recoveryCopy, LoadedDocument& loaded);
    // A project, from the project state a new document starts with. A file whose blocks do not
    // close is not read (loaded.ok false, loaded.error says why).
    bool readProject(const QString& path, LoadedDocument& loaded);
    // The pages of a remote set's index "pages.xml", each with its skin text and picture read;
    // empty when the index cannot be read or names no page.
    QList<std::shared_ptr<iRemotePage>> readRemoteSet(const QString& indexPath);

private:
    bool readDocument(const QString& path, TextFile::Decoded& decoded,
                      TextFile::DeclarationAt declaration = TextFile::DeclarationAt::Start);

    QString mError;
};
