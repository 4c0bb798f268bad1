#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/engine/file_utils.h"

namespace engine_test {

// An empty folder of the running test's own (named by `prefix`, process and test), made the
// only search path and the writable folder.
inline std::filesystem::path useFreshAssetFolder(const std::string& prefix) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        (prefix + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::FileUtils::getInstance()->setSearchPaths({folder.string()});
    engine::FileUtils::getInstance()->setWritablePath(folder.string());
    return folder;
}

}  // namespace engine_test
