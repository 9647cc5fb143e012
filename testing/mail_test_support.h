#pragma once
// Test helpers of the mail layer: a scratch folder, small programs written by the test, and a
// reader that opens an Internet message with Python's email package (an independent MIME parser).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "testing/temp_folder.h"

namespace rt::mail::test {

// A scratch folder of the test's own, removed when the test ends.
using ScratchFolder = qev_testing::TempFolder;

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An executable shell script of the test's own.
inline std::filesystem::path writeProgram(const std::filesystem::path& p, const std::string& body) {
  writeFile(p, "#!/bin/sh\n" + body + "\n");
  std::filesystem::permissions(p, std::filesystem::perms::owner_all);
  return p;
}

// Parses the message in `eml` with Python's email package and writes, one per line: To, Cc,
// Subject, the text body (repr), then per attachment "name size sha1-hex". Returns that text.
inline std::string parseWithPython(const std::filesystem::path& eml,
                                   const std::filesystem::path& scratch) {
  const auto script = scratch / "parse_eml.py";
  writeFile(script, R"(import sys, email, hashlib
from email import policy
m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=policy.default)
print('To:', m['To'])
print('Cc:', m['Cc'])
print('Subject:', m['Subject'])
print('Body:', repr(m.get_body(preferencelist=('plain',)).get_content()))
for part in m.iter_attachments():
    data = part.get_payload(decode=True)
    print('Attachment:', part.get_filename(), len(data), hashlib.sha1(data).hexdigest())
)");
  const auto out = scratch / "parsed.txt";
  const std::string cmd = "/usr/bin/python3 '" + script.string() + "' '" + eml.string() + "' > '" +
                          out.string() + "' 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << readFile(out);
  return readFile(out);
}

inline std::string sha1OfFile(const std::filesystem::path& p,
                              const std::filesystem::path& scratch) {
  const auto out = scratch / "sha1.txt";
  const std::string cmd = "sha1sum '" + p.string() + "' | cut -d' ' -f1 > '" + out.string() + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::string s = readFile(out);
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace rt::mail::test
