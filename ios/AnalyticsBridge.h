#pragma once
// The platform side of the game's analytics: two clients, each started with
// its application key (from CShellConfig), each sending every event. On
// Linux both write to the local analytics log, "analytics.log" in the save
// folder (see platform::CAnalyticsLog for the line format), under the client
// names "first" and "second". Events sent before StartAnalytics are dropped.
#include <string>

// Starts both clients; the log goes to the save folder current at this call.
void StartAnalytics();
// An event with an optional label: the first client takes the label as the
// parameter table {"parameter": label}, the second takes it as it is.
void LogAnalyticsEventToFirstClient(const char* event, const char* label);
void LogAnalyticsEventToSecondClient(const char* event, const char* label);
void LogAnalyticsEventToBoth(const char* event, const char* label);

// The log file of the started clients ("" before StartAnalytics).
std::string GetAnalyticsLogPath();
