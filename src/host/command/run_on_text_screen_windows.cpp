// The Windows side of run_on_text_screen.h. Windows has no pseudo-terminal that a window can show, so
// the program gets pipes as its standard streams, and the reader is its console: what the program
// writes appears on the text screen, and the keys typed are edited into a line here (echoed,
// Backspace erases) and sent with CR LF on Enter, as a console in line mode does. The program is
// started with CreateProcessW from the current folder by its full name (no command interpreter, no
// search of PATH) inside a job object, so that ending it ends whatever it started too.
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

#include "host/command/run_on_text_screen.h"
#include "host/command/text_screen_program.h"
#include "host/windows_text.h"

namespace vx::platform {

namespace {

class ProgramStartFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Handle {
public:
    explicit Handle(HANDLE handle = nullptr) : handle_(handle) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    HANDLE* out() {
        reset();
        return &handle_;
    }
    void reset() {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = nullptr;
    }

private:
    HANDLE handle_;
};

// One argument as CommandLineToArgvW and the C runtime read it back.
std::wstring quoted(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, L'\\');
    return out + L"\"";
}

std::string start_failure_reason(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return "No such file";
        case ERROR_BAD_EXE_FORMAT:
        case ERROR_EXE_MACHINE_TYPE_MISMATCH: return "not a Windows program";
        default: return windows_error_text(code);
    }
}

class WindowsProgram {
public:
    explicit WindowsProgram(const std::vector<std::string>& argv) {
        if (argv.empty()) throw ProgramStartFailed("no program named");
        const std::string& name = argv.front();
        if (name.empty() || name.find_first_of("/\\:") != std::string::npos) {
            throw ProgramStartFailed(name + ": not a file name of the current folder");
        }
        std::wstring command_line;
        for (const std::string& argument : argv) {
            if (!command_line.empty()) command_line += L' ';
            command_line += quoted(wide_of(argument));
        }
        const std::filesystem::path program = std::filesystem::current_path() / std::filesystem::path(wide_of(name));

        // The child's ends are inherited; the reader's ends are not.
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        Handle child_input, child_output;
        if (!CreatePipe(child_input.out(), input_.out(), &inherited, 0) ||
            !CreatePipe(output_.out(), child_output.out(), &inherited, 0)) {
            throw std::runtime_error("cannot make pipes for " + name + ": " + windows_error_text(GetLastError()));
        }
        SetHandleInformation(input_.get(), HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(output_.get(), HANDLE_FLAG_INHERIT, 0);

        *job_.out() = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (job_.get() != nullptr) {
            SetInformationJobObject(job_.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
        }

        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = child_input.get();
        startup.hStdOutput = child_output.get();
        startup.hStdError = child_output.get();
        PROCESS_INFORMATION started{};
        if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                            CREATE_SUSPENDED | CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr,
                            &startup, &started)) {
            throw ProgramStartFailed(name + ": " + start_failure_reason(GetLastError()));
        }
        *process_.out() = started.hProcess;
        Handle thread(started.hThread);
        if (job_.get() != nullptr) AssignProcessToJobObject(job_.get(), process_.get());
        ResumeThread(thread.get());
    }
    ~WindowsProgram() { end(); }
    WindowsProgram(const WindowsProgram&) = delete;
    WindowsProgram& operator=(const WindowsProgram&) = delete;

    bool has_exited() const { return WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0; }

    // Whatever the program and its own children still run is ended at once: Windows has no request to
    // end that a console program without a window must answer.
    void end() {
        if (job_.get() != nullptr) TerminateJobObject(job_.get(), 1);
        if (!has_exited()) TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), 5000);
    }

    std::string read_available() {
        std::string bytes;
        for (;;) {
            DWORD waiting = 0;
            if (!PeekNamedPipe(output_.get(), nullptr, 0, nullptr, &waiting, nullptr) || waiting == 0) return bytes;
            std::string chunk(waiting, '\0');
            DWORD got = 0;
            if (!ReadFile(output_.get(), chunk.data(), waiting, &got, nullptr) || got == 0) return bytes;
            bytes.append(chunk, 0, got);
        }
    }

    void send(const std::string& bytes) {
        DWORD written = 0;
        // A program that no longer reads its input has closed the pipe: the line is dropped.
        if (!bytes.empty()) WriteFile(input_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }

private:
    Handle process_, job_, input_, output_;
};

// The console's line editing: keys are echoed to the screen and sent as a line on Enter.
class LineEditor {
public:
    // The echo to show for `keys`, the completed lines going to `program`.
    std::string type(std::string_view keys, WindowsProgram& program) {
        std::string echo;
        for (const char key : keys) {
            if (key == '\r' || key == '\n') {
                echo += "\r\n";
                program.send(line_ + "\r\n");
                line_.clear();
            } else if (key == '\b') {
                if (line_.empty()) continue;
                line_.pop_back();
                echo += "\b \b";
            } else if (static_cast<unsigned char>(key) >= 0x20) {
                line_ += key;
                echo += key;
            }
        }
        return echo;
    }

private:
    std::string line_;
};

// The program on pipes, with the console's line editing in front of its input.
class ConsoleProgram final : public TextScreenProgram {
public:
    explicit ConsoleProgram(WindowsProgram& program) : program_(program) {}

    std::string read_available() override { return program_.read_available(); }
    bool has_exited() override { return program_.has_exited(); }
    void wait_for_output() override { Sleep(10); }
    std::string type(std::string_view keys) override { return line_.type(keys, program_); }
    void end() override { program_.end(); }

private:
    WindowsProgram& program_;
    LineEditor line_;
};

}  // namespace

void run_on_text_screen(Platform& pc, const std::vector<std::string>& argv, const CommandPacing& pacing) {
    std::optional<WindowsProgram> program;
    try {
        program.emplace(argv);
    } catch (const ProgramStartFailed& error) {
        show_start_failure(pc, error.what());
        return;
    }
    ConsoleProgram running(*program);
    show_on_text_screen(pc, running, pacing);
}

}  // namespace vx::platform
