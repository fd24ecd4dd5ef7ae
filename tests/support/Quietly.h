#pragma once
// Runs a step with standard output captured, so a test can both keep the log
// out of its own output and check what the step logged.
#include <gtest/gtest.h>

#include <string>

template <typename Step>
std::string Quietly(Step step) {
  testing::internal::CaptureStdout();
  step();
  return testing::internal::GetCapturedStdout();
}
