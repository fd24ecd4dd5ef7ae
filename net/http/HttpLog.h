#pragma once
// The one way network code logs. Every line is redacted first: the values
// of secret fields ("login_token", passwords, partner sessions) are masked
// in JSON ("key":"value") and form (key=value) shapes, and every registered
// secret text (the signing secret, the current login token) is masked
// wherever it appears. Bodies are never passed here. Any thread.
#include <string>

std::string RedactForLog(const std::string& line);
// Texts shorter than 4 characters are not registered (they would mask
// ordinary words); the empty text is ignored.
void RegisterLogSecret(const std::string& secret);
void HttpLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
