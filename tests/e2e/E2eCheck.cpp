// Plays e2e scripts with the real game program and checks its output against the scripts' expectations.

// Usage: e2e_check --fryline BIN --workdir DIR --name NAME [--args OPTIONS] SCRIPT...
// --args adds OPTIONS to every run's command line (the same script on another screen size).
// The scripts run one after another on one fresh save (DIR/NAME.db). Lines starting with "#!" are comments
// to the game and expectations to this checker:
//   #! args: OPTIONS...          more command-line options for this run
//   #! exit N                    the exit status (default 0)
//   #! stderr: TEXT              standard error holds TEXT
//   #! lines N                   standard output has N lines
//   #! out L POINTER OP JSON     line L of standard output (from 1), at the JSON pointer, compared by OP
//                                (== != < <= > >=; the ordered ones on numbers) with the JSON value
//   #! out L has POINTER         the field is there (lacks: it is not)
//   #! out L matches R:M except POINTER...
//                                line L equals line M of run R (from 1) once the listed fields are removed
//   #! out L hash HEX            line L, as printed, has this 64-bit FNV-1a hash (16 hex digits): any
//                                change of behaviour that reaches the line changes it
//   #! repeat-same               the whole sequence is played again on a fresh save and must print the same
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

struct Run {
    std::string script;
    std::vector<std::string> directives;  // the "#!" lines, without the marker
    std::string args;
    int expectedExit = 0;
    // What the program printed.
    int exitCode = -1;
    std::vector<std::string> out;
    std::string err;
};

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

class E2eCheck {
public:
    E2eCheck(std::string fryline, std::string workdir, std::string name)
        : m_fryline(std::move(fryline)), m_workdir(std::move(workdir)), m_name(std::move(name)) {}

    bool Load(const std::vector<std::string>& scripts, const std::string& extraArgs) {
        for (const std::string& script : scripts) {
            std::ifstream in(script);
            if (!in) return Fail("cannot read the script " + script);
            Run run;
            run.script = script;
            run.args = extraArgs;
            for (std::string line; std::getline(in, line);) {
                if (!StartsWith(line, "#!")) continue;
                const std::string d = Trim(line.substr(2));
                if (StartsWith(d, "args:")) {
                    run.args += " " + Trim(d.substr(5));
                } else if (StartsWith(d, "exit ")) {
                    run.expectedExit = std::atoi(d.c_str() + 5);
                } else if (d == "repeat-same") {
                    m_repeat = true;
                } else {
                    run.directives.push_back(d);
                }
            }
            m_runs.push_back(std::move(run));
        }
        return !m_runs.empty() || Fail("no script given");
    }

    int Check() {
        if (!PlayAll(m_runs)) return 1;
        for (size_t i = 0; i < m_runs.size(); ++i)
            if (!CheckRun(i)) return Report(m_runs[i]);
        if (m_repeat) {
            std::vector<Run> again = m_runs;
            if (!PlayAll(again)) return 1;
            for (size_t i = 0; i < m_runs.size(); ++i)
                if (again[i].out != m_runs[i].out || again[i].exitCode != m_runs[i].exitCode) {
                    Fail("run " + std::to_string(i + 1) + " printed something else the second time");
                    for (size_t l = 0; l < std::max(again[i].out.size(), m_runs[i].out.size()); ++l) {
                        const std::string a = l < m_runs[i].out.size() ? m_runs[i].out[l] : "<none>";
                        const std::string b = l < again[i].out.size() ? again[i].out[l] : "<none>";
                        if (a != b) {
                            std::cerr << "  line " << l + 1 << " first:  " << a << "\n  line " << l + 1
                                      << " second: " << b << "\n";
                            break;
                        }
                    }
                    return 1;
                }
        }
        std::cout << m_name << ": " << m_runs.size() << " run(s) as expected" << (m_repeat ? ", twice" : "")
                  << "\n";
        return 0;
    }

private:
    bool Fail(const std::string& why) {
        std::cerr << m_name << ": " << why << "\n";
        return false;
    }

    int Report(const Run& run) {
        std::cerr << "--- script " << run.script << " (exit " << run.exitCode << ")\n--- standard output:\n";
        for (const std::string& l : run.out)
            std::cerr << l << "\n";
        std::cerr << "--- standard error:\n" << run.err << "---\n";
        return 1;
    }

    std::string SavePath() const { return m_workdir + "/" + m_name + ".db"; }

    void RemoveSave() const {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(SavePath() + suffix);
    }

    bool PlayAll(std::vector<Run>& runs) {
        RemoveSave();
        for (Run& run : runs)
            if (!Play(run)) return false;
        RemoveSave();
        return true;
    }

    bool Play(Run& run) {
        const std::string outFile = m_workdir + "/" + m_name + ".out";
        const std::string errFile = m_workdir + "/" + m_name + ".err";
        const std::string cmd = "'" + m_fryline + "' --headless --save '" + SavePath() + "'" + run.args +
                                " --script '" + run.script + "' >'" + outFile + "' 2>'" + errFile + "'";
        const int status = std::system(cmd.c_str());
        if (status == -1 || !WIFEXITED(status)) return Fail("could not run: " + cmd);
        run.exitCode = WEXITSTATUS(status);
        run.out = SplitLines(ReadFile(outFile));
        run.err = ReadFile(errFile);
        return true;
    }

    bool Line(const Run& run, int line, Json& out) {
        if (line < 1 || line > static_cast<int>(run.out.size()))
            return Fail("no output line " + std::to_string(line));
        try {
            out = Json::parse(run.out[static_cast<size_t>(line - 1)]);
        } catch (const Json::exception& e) {
            return Fail("output line " + std::to_string(line) + " is not JSON: " + e.what());
        }
        return true;
    }

    bool CheckRun(size_t index) {
        const Run& run = m_runs[index];
        if (run.exitCode != run.expectedExit)
            return Fail("exit " + std::to_string(run.exitCode) + ", expected " +
                        std::to_string(run.expectedExit));
        for (const std::string& d : run.directives)
            if (!CheckDirective(run, d)) return Fail("failed: #! " + d);
        return true;
    }

    bool CheckDirective(const Run& run, const std::string& d) {
        if (StartsWith(d, "stderr:")) {
            const std::string text = Trim(d.substr(7));
            return run.err.find(text) != std::string::npos || Fail("standard error lacks \"" + text + "\"");
        }
        const std::vector<std::string> w = Words(d);
        if (w.size() == 2 && w[0] == "lines")
            return run.out.size() == std::stoul(w[1]) ||
                   Fail(std::to_string(run.out.size()) + " output lines, expected " + w[1]);
        if (w.size() >= 4 && w[0] == "out") return CheckOut(run, std::stoi(w[1]), w, d);
        return Fail("unknown expectation");
    }

    bool CheckOut(const Run& run, int line, const std::vector<std::string>& w, const std::string& d) {
        Json j;
        if (!Line(run, line, j)) return false;
        if (w[2] == "has" || w[2] == "lacks") {
            const bool there = j.contains(Json::json_pointer(w[3]));
            return there == (w[2] == "has") || Fail(w[3] + (there ? " is there" : " is missing"));
        }
        if (w[2] == "matches") return Matches(j, w);
        if (w[2] == "hash") {
            const std::string got = Hash(run.out[static_cast<size_t>(line - 1)]);
            return got == w[3] || Fail("line " + std::to_string(line) + " hashes to " + got);
        }
        const Json::json_pointer ptr(w[2]);
        if (!j.contains(ptr)) return Fail(w[2] + " is missing");
        const Json& actual = j.at(ptr);
        // The expected value is the rest of the line after the operator, as JSON.
        const size_t opAt = d.find(" " + w[3] + " ");
        const Json expected = Json::parse(Trim(d.substr(opAt + w[3].size() + 2)), nullptr, false);
        if (expected.is_discarded()) return Fail("the expected value is not JSON");
        bool ok = false;
        const std::string& op = w[3];
        if (op == "==") {
            ok = actual == expected;
        } else if (op == "!=") {
            ok = actual != expected;
        } else if (actual.is_number() && expected.is_number()) {
            const double a = actual.get<double>(), e = expected.get<double>();
            ok = op == "<" ? a < e : op == "<=" ? a <= e : op == ">" ? a > e : op == ">=" ? a >= e : false;
        }
        return ok || Fail(w[2] + " is " + actual.dump());
    }

    // 64-bit FNV-1a of the text, as 16 lower-case hex digits.
    static std::string Hash(const std::string& text) {
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : text) {
            h ^= c;
            h *= 1099511628211ull;
        }
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
        return buf;
    }

    // out L matches R:M except POINTER...
    bool Matches(Json j, const std::vector<std::string>& w) {
        const size_t colon = w[3].find(':');
        if (colon == std::string::npos) return Fail("matches needs RUN:LINE");
        const int runNo = std::stoi(w[3].substr(0, colon));
        if (runNo < 1 || runNo > static_cast<int>(m_runs.size())) return Fail("no run " + w[3]);
        Json other;
        if (!Line(m_runs[static_cast<size_t>(runNo - 1)], std::stoi(w[3].substr(colon + 1)), other))
            return false;
        for (size_t i = 5; i < w.size(); ++i) {
            const Json::json_pointer ptr(w[i]);
            for (Json* side : {&j, &other})
                if (side->contains(ptr)) side->at(ptr.parent_pointer()).erase(ptr.back());
        }
        if (j == other) return true;
        for (auto& [key, value] : j.items())
            if (!other.contains(key) || other[key] != value)
                return Fail("field " + key + " is " + value.dump() + ", there " +
                            (other.contains(key) ? other[key].dump() : "missing"));
        return Fail("the other line has more fields");
    }

    std::string m_fryline;
    std::string m_workdir;
    std::string m_name;
    std::vector<Run> m_runs;
    bool m_repeat = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::string fryline, workdir, name, extraArgs;
    std::vector<std::string> scripts;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--fryline" && i + 1 < argc) {
            fryline = argv[++i];
        } else if (a == "--workdir" && i + 1 < argc) {
            workdir = argv[++i];
        } else if (a == "--name" && i + 1 < argc) {
            name = argv[++i];
        } else if (a == "--args" && i + 1 < argc) {
            extraArgs += " " + std::string(argv[++i]);
        } else {
            scripts.push_back(a);
        }
    }
    if (fryline.empty() || workdir.empty() || name.empty()) {
        std::cerr << "usage: e2e_check --fryline BIN --workdir DIR --name NAME SCRIPT...\n";
        return 2;
    }
    try {
        E2eCheck check(fryline, workdir, name);
        if (!check.Load(scripts, extraArgs)) return 1;
        return check.Check();
    } catch (const std::exception& e) {
        // A malformed expectation line (a bad number or pointer) is the test's own mistake.
        std::cerr << name << ": bad expectation: " << e.what() << "\n";
        return 1;
    }
}
