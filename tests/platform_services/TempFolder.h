/*
 * Gives a test a directory of its own for as long as the object lives.
 */
#pragma once
// A fresh folder under the test temp folder, removed again afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class TempFolder {
 public:
  // The process id keeps parallel runs apart; leftovers under the same name are cleared before the
  // folder is made.
  explicit TempFolder(const std::string& name)
      : m_path(::testing::TempDir() + "zorvo_services_" + name + "_" + std::to_string(getpid())) {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
    std::filesystem::create_directories(m_path);
  }
  ~TempFolder() {
    // Passing an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};
