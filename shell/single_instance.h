#pragma once

// One running program per user and settings folder. A program that starts while another runs
// hands its command line to the running one and ends; the running one comes to the front and
// opens the file named there. The two meet on a local socket named after the user and the
// settings folder, which only the same user can reach.

#include <functional>
#include <memory>
#include <string>

#include "records/export.h"

namespace orvan {

class ORVAN_EXPORT SingleInstance {
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    static std::string serverName();
    // The socket's path in the temporary folder.
    static std::string socketPath();

    // Hands the command line (UTF-8) to a running program; true when one took it.
    static bool handOver(const std::string& commandLine);

    // Takes the command lines of later starts, one call each (on the user-interface thread).
    // False when the socket cannot be set up; the program then runs on alone.
    bool listen(std::function<void(const std::string&)> onCommandLine);

private:
    struct Listener;
    std::unique_ptr<Listener> listener_;
};

} // namespace orvan
