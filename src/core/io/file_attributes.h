// The access ACL and extended attributes a replaced file carries, copied to
// its replacement so that a save changes who may use the file in no way.
#pragma once

namespace gc {

// Copies from the file open as from (or, where it could not be opened, the
// file at fromPath) to the file open as to: the access ACL
// (system.posix_acl_access) and every user.* attribute, which must all be set
// for the copy to succeed; security.* attributes where this user may set them.
// 0, or the errno of the attribute that could not be copied. A file system
// without extended attributes has nothing to copy.
int CopyFileAttributes(int from, const char* fromPath, int to);

}  // namespace gc
