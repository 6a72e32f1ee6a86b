// SPDX-License-Identifier: GPL-3.0-or-later
// A private WebDAV server for a test (dav_server.py: Debian's Apache with
// mod_dav on a free port of 127.0.0.1), in a scratch folder of its own,
// stopped by its PID when the object goes, whether the test passed or not.
//
//   slate::test::DavServer server;
//   server.writeNetrc(home);              // ~/.netrc with the right password
//   ... server.url (http://127.0.0.1:P/dav/4B/), server.classFile("History.tsv")
//   server.stop(); ... server.start();    // away, then back on the same port
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "support/scratch_folder.h"

namespace slate::test {

class DavServer {
 public:
  DavServer() {
    // The server's own user reaches the class folder through the scratch folder.
    ::chmod(folder_.path().c_str(), 0755);
    start();
  }
  ~DavServer() { stop(); }
  DavServer(const DavServer&) = delete;
  DavServer& operator=(const DavServer&) = delete;

  // Started again after stop() on the port it had, with the same files.
  void start() {
    const std::string answer = run("start " + quoted(folder_.file("server")) +
                                   (port ? " --port " + std::to_string(port) : ""));
    if (answer.find("\"pid\"") == std::string::npos) {
      throw std::runtime_error("the WebDAV server did not start: " + answer);
    }
    url = field(answer, "url");
    password = field(answer, "password");
    root = field(answer, "root");
    port = std::stoi(field(answer, "port"));
    running_ = true;
  }
  void stop() {
    if (running_) run("stop " + quoted(folder_.file("server")));
    running_ = false;
  }

  // The URL of another folder of the same server ("/login/4B/", "/dav/none/").
  std::string at(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
  // A file of the class folder, on the server's disk.
  std::filesystem::path classFile(const std::string& name) const {
    return std::filesystem::path(root) / "4B" / name;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(classFile(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Every request the server answered: "127.0.0.1 teacher \"PUT /dav/4B/... HTTP/1.1\" 412".
  std::string accessLog() const {
    std::ifstream in(folder_.path() / "server/access.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // home/.netrc for this server, with the right password or a wrong one.
  void writeNetrc(const std::filesystem::path& home, bool rightPassword = true) const {
    std::filesystem::create_directories(home);
    std::ofstream(home / ".netrc") << "machine 127.0.0.1 login teacher password "
                                   << (rightPassword ? password : "wrong" + password) << "\n";
    std::filesystem::permissions(
        home / ".netrc", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }

  std::string url;  // the empty class folder /dav/4B/
  std::string password;
  std::string root;  // the server's /dav/ on its disk
  int port = 0;

 private:
  static std::string quoted(const std::string& text) { return "'" + text + "'"; }
  static std::string field(const std::string& json, const std::string& name) {
    const std::size_t key = json.find("\"" + name + "\": ");
    if (key == std::string::npos) throw std::runtime_error("no " + name + " in " + json);
    std::size_t start = key + name.size() + 4;
    if (json[start] == '"') {
      ++start;
      return json.substr(start, json.find('"', start) - start);
    }
    return json.substr(start, json.find_first_of(",}", start) - start);
  }
  static std::string run(const std::string& arguments) {
    const std::string command =
        "python3 " SLATE_SOURCE_DIR "/tests/support/dav_server.py " + arguments + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    char chunk[4096];
    while (pipe && fgets(chunk, sizeof chunk, pipe.get())) output += chunk;
    return output;
  }

  ScratchFolder folder_;
  bool running_ = false;
};

}  // namespace slate::test
