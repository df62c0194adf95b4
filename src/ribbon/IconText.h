#pragma once

class Picture;
class QByteArray;
class QString;
class XmlNode;

// Pictures stored as text: the Base64 form of a PNG file, written in lines of 76 characters.
// The empty text stands for no picture.
namespace RibbonModule {

// The icon text of a picture: its PNG file in Base64, lines of 76 characters joined by "\n",
// none after the last. Empty for a null picture.
QString Icon2XML(const Picture& picture);

// The picture an icon text holds, or a null picture when the text is empty, is not Base64,
// or is not a PNG file of a sensible size. Line ends and blanks between the characters are
// skipped.
Picture ToPicture(const QString& text);

// The byte-level halves of the two: any bytes as wrapped Base64 text, and the bytes an icon
// text holds (ok false, and empty bytes, when it is not Base64).
QString EncodeIconText(const QByteArray& bytes);
QByteArray DecodeIconText(const QString& text, bool* ok);

// Appends a picture element to a button's or section's node: the icon text itself when
// pictures are embedded, otherwise the stored name with its mode (nothing for an empty name).
// A file path inside the application's folder is kept, and stored in name, relative to it.
void AppendPictureElement(XmlNode& parent, const QString& element, const Picture& picture, QString& name,
                          const QString& mode, bool embedPictures);

} // namespace RibbonModule
