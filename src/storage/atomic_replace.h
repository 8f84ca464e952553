#pragma once
// Replacing a file so that, whatever stops the program (kill -9, a power cut, a full
// disk, an I/O error), the file holds either its complete old content or its complete
// new content.
//
// The recipe: the new content goes into a uniquely named temporary in the file's own
// directory (".zorbelix-XXXXXX.tmp", which no pattern of the program lists or opens), is
// written fully and fsynced, the temporary takes the file's owner, group and permission
// bits, is renamed over the file, and the directory is fsynced. The owner and group are
// kept as far as the system permits: root keeps both; any other user keeps the group when
// a member of it, and otherwise the replacement belongs to that user and their group (the
// permission bits are always kept). On any failure the temporary is removed
// and the old file stays; an fsync is never retried (after a failed fsync the kernel may
// have dropped the dirty pages, so a second success would prove nothing).
//
// All file-system calls go through FileOperations (host/file_operations.h), so that
// tests can stop or fail each one in turn.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "host/file_operations.h"

namespace zorbelix {

// Prefix and suffix of the temporaries made by replaceFileAtomically.
inline constexpr std::string_view replacementPrefix = ".zorbelix-";
inline constexpr std::string_view replacementSuffix = ".tmp";

// Whether a replacement keeps the content it replaces beside the file as NAME.BAK.
enum class KeepBackup { No, Yes };

// The name of the backup of `file`: its extension replaced by ".BAK" ("XYZ.STK" ->
// "XYZ.BAK").
std::filesystem::path backupPathOf(const std::filesystem::path& file);

// What a replacement does with a `target` that is a symbolic link.
enum class LinkHandling {
    FollowTheLink,   // the file it names is replaced (a history file, as editors do)
    ReplaceTheLink,  // the link itself becomes the new file; its target stays untouched
};

// Replaces `target` (created when missing, with the usual permissions) by `content`, by
// the recipe above, following a symbolic link or not as `links` says. With
// KeepBackup::Yes (history files) the old content is kept as backupPathOf(file) by
// keepBackupLink just before the rename. An
// existing target that is not writable is refused (DiskWriteProtect) rather than
// replaced behind its owner's back. With FollowTheLink, a target that is not a regular
// file (a device, a FIFO, a socket, a directory) is refused (BadFileMode) and stays. Failures are
// ProgramFailure(failureFromErrno(errno), target); after one the target is unchanged - except when
// only the final fsync of the directory fails, where the target already holds the new content.
//
// `whileSyncing`, when given, runs on this thread while the new content is synced (its
// fsync then waits on a thread of its own): work that needs the content but not the disk,
// such as reading it into a table, then takes no time of its own. It makes no call through
// `operations`; what it throws is thrown once the sync is over, the target unchanged.
void replaceFileAtomically(const std::filesystem::path& target, std::string_view content,
                           FileOperations& operations = realFileOperations(),
                           LinkHandling links = LinkHandling::FollowTheLink,
                           KeepBackup keepBackup = KeepBackup::No,
                           const std::function<void()>& whileSyncing = {});

// Makes `backup` a second name of the existing `file` (a hard link: no byte is copied, so
// the backup is never partial), replacing an older backup atomically: the link is made
// under a temporary name in `directory` and renamed over `backup`. The older backup first
// gets a second name of the same kind, removed once the screen is shown
// (platform/after_frame.h), so that its blocks are not freed while the user waits; a kill
// leaves that name for the next start's removeLeftoverReplacements. Best effort: when the
// file system has no hard links, or either step fails (EPERM, ENOSPC, EMLINK, EXDEV, ...),
// no backup is made, an older one (a regular file) is removed - copied back it would undo
// two changes - and false is returned; nothing else changes. The caller's directory fsync
// makes it durable.
//   keepBackupLink("data/XYZ.STK", "data/XYZ.BAK", "data", operations)
bool keepBackupLink(const std::filesystem::path& file, const std::filesystem::path& backup,
                    const std::filesystem::path& directory, FileOperations& operations);

// Removes temporaries left in `directory` by a replacement that was killed before its
// rename. They never hold anything the file lacks (an unfinished or unconfirmed new
// content, or a second name of a history), so they are removed, never offered for
// recovery. One that a process holds (a replacement under way: it is locked until its
// rename; a backup link of a history being changed) stays, and so does anything that is
// not a regular file. Failures are ignored.
void removeLeftoverReplacements(const std::filesystem::path& directory,
                                FileOperations& operations = realFileOperations());

// Makes `target` with `content` when no file has its name, whole or not at all: the
// content is written and synced under a temporary name, which then becomes the target's
// (a hard link, made only where the name is free), and the directory is synced. False,
// with nothing changed, when the name is taken by then. Failures are ProgramFailure; the
// target is then missing or whole, never part-written.
bool createFileAtomically(const std::filesystem::path& target, std::string_view content,
                          FileOperations& operations = realFileOperations());

// The rest of the file open as `fd` (from its current offset; usually the whole file):
// one size query and one read for a regular file. Failures are ProgramFailure naming
// `place`.
std::string readOpenFile(int fd, std::string_view place,
                         FileOperations& operations = realFileOperations());

}  // namespace zorbelix
