// The registry's folder holds one user's values: where anyone else may write in it (another
// owner, or write permission for all), changes are refused, as ssh refuses such a folder.
// A folder writable by the owner's group is accepted: with one group per user that is the
// usual umask 002.
#pragma once

#include <string>

namespace platform::services {

// Makes `folder` and the folders above it that are missing, each only for the user (0700).
// False with errno set when one cannot be made.
bool makePrivateFolders(const std::string& folder);

// False, with one line on standard error, where the folder is not the user's alone.
bool isPrivateFolder(const std::string& folder);

}  // namespace platform::services
