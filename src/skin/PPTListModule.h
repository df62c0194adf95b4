#pragma once

#include <QString>

// The property grid template of every element type and the code editor's syntax definition,
// read as whole texts from the resources' "Text" folder at start-up.
namespace PPTListModule {

extern QString BrowserElement;
extern QString ButtonElement;
extern QString DropzoneElement;
extern QString GrabzoneElement;
extern QString LogoElement;
extern QString MultibuttonElement;
extern QString PannelElement;
extern QString RhythmElement;
extern QString RhythmZoneElement;
extern QString ScratchElement;
extern QString ScratchwaveElement;
extern QString SliderElement;
extern QString SongposElement;
extern QString SkinXMLElement;
extern QString TextzoneElement;
extern QString VideoElement;
extern QString VisualElement;
extern QString GenericElement;
extern QString XMLHighlight;

// Reads "<name>.xml" from the resources' "Text" folder into the variable. When the folder or
// the file is missing, shows message 45 in a stop alert, leaves the variable as it was and
// returns false: the program cannot run without it and the caller must quit.
[[nodiscard]] bool Load(QString& variable, const QString& name);

// Puts back into every variable read by Load the text of its file, dropping what the grid
// stored into it since (a new document starts with the templates as shipped).
void RestoreLoaded();

// The text of the file of that name as last read, whatever the grid stored into its variable
// since; empty for a name Open reads no file of.
QString Shipped(const QString& name);

// The variable read from the file of that name (compared without regard to letter case, the
// ".xml" left out), or none for a name Open reads no file of.
QString* Template(const QString& name);

// Loads every template and the syntax definition, in order, stopping at the first missing
// one (its message shown). False means start-up must stop and the application quit.
[[nodiscard]] bool Open();

} // namespace PPTListModule
