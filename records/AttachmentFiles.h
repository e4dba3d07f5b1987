#pragma once
// The files of attachments (documents and pictures of clients and the other entities): the
// stored copy in the DataFile folder beside the database folder, named by the record identifier
// without extension, the viewing copy in a private folder under the program's temporary folder
// and the exported copy at a path the operator chose.
//
// Paths are made only from the attachment folder and a record identifier of letters and digits;
// a stored file name (the title the operator attached) is never more than the last part of a
// viewing copy's path, in the private folder of its record. A copy is written to a new file
// beside its target and moved over it once complete, so the file it replaces stays until then,
// and a symbolic link at the target is replaced, never followed. Main thread only; no message is
// shown.
#include <QString>

class TDatabase;

// <BaseDirectory>/DataFile (the program's base folder when BaseDirectory is not set yet).
QString AttachmentFolder();
// Creates the attachment folder when it is missing; false when that fails.
bool EnsureAttachmentFolder();
// Letters and digits only, 1 to 16 characters: an identifier that can name a stored copy.
bool IsAttachmentRecordId(const QString& recordId);
// The stored copy of the record; empty when the identifier cannot name a file.
QString StoredAttachmentPath(const QString& recordId);
bool StoredAttachmentExists(const QString& recordId);
// The chosen file's name without its folder ("/" and "\" both separate).
QString AttachmentBareName(const QString& path);
// The extension of a file name with its dot, when it is 1 to 10 letters and digits; else empty.
QString AttachmentExtension(const QString& fileName);

enum class TAttachCopyResult { Stored, NoFolder, Failed };
// Copies the chosen file into the stored copy of the record; on any failure the previous copy
// (if any) is left as it was.
TAttachCopyResult StoreAttachmentCopy(const QString& sourcePath, const QString& recordId);
// Removes the stored copy of the record; true when none is left (a missing copy is no error).
bool RemoveStoredAttachment(const QString& recordId);

// Removes the stored copies that no attachment row names (a FILE_RECORD_ID or PICTURE_RECORD_ID
// of any table of `database`) and the unfinished copies of killed writes. Only files named as the
// program names copies (a letter prefix and a 12-digit time stamp) count as copies; other files
// of the folder stay. Returns how many files went.
int RemoveUnnamedAttachmentCopies(TDatabase& database);

// The private folder of viewing copies (only the program's user may enter it); empty when it
// cannot be made safely.
QString AttachmentViewFolder();
// The name of the viewing copy: the title without any folder, so that the desktop picks the
// program by its type; <recordId><extension of title> when that leaves no usable name (empty,
// "." or "..", control characters, too long).
QString AttachmentViewName(const QString& recordId, const QString& title);
// Copies the stored copy to <viewing folder>/<recordId>/<AttachmentViewName>, in a private folder
// of its own, readable and writable by the owner only (never executable); returns its path, empty
// on failure.
QString MakeAttachmentViewCopy(const QString& recordId, const QString& title);
// Copies the stored copy to `targetPath`, replacing a file there; false on failure.
bool ExportAttachmentCopy(const QString& recordId, const QString& targetPath);
