#pragma once

#include <functional>
#include <string>

// What `work` writes to std::cout, kept off the console: while it runs,
// std::cout writes into a string, and it gets its console back afterwards
// (also when `work` throws). Only std::cout is caught, not printf or the file
// descriptor; GoogleTest's CaptureStdout catches those.
std::string capturedCout(const std::function<void()>& work);
