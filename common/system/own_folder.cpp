/*
 * Follows the kernel's /proc/self/exe link to the running executable and returns its parent
 * folder, turning a failed read into a PlatformError.
 */
#include "common/system/own_folder.h"

#include <filesystem>
#include <system_error>

#include "common/platform/errors.h"

namespace slate {

std::string ownFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw PlatformError("cannot find this program's folder: " + error.message());
  return self.parent_path().string();
}

}  // namespace slate
