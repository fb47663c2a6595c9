#pragma once
/// A command that a person is told to type, written for this system's command interpreter: the
/// POSIX shell on Linux, cmd.exe on Windows. The two differ in their quotes, in where the
/// programs of an installation are found (the package puts them on the PATH; the Windows
/// installer does not), and in the `<` of a placeholder, which cmd.exe takes for a redirection.

#include <string>

namespace corvane::rtl {

/// `word` as one word of a command: as it is when the interpreter passes it on unchanged,
/// otherwise quoted (the shell: single quotes, an inner one written '\''; cmd.exe: double
/// quotes, which no Windows path holds).
std::string commandWord(const std::string& word);

/// How a command names `program`, another program of this installation whose own programs are
/// in `installFolder`: on Linux its name; on Windows its file, `program`.exe in that folder, as
/// one word.
std::string installedProgram(const std::string& program, const std::string& installFolder);

/// A path the person has to choose, in a command shown to them: on Linux the placeholder
/// "<what>"; on Windows `example`, as one word, to be changed or kept.
std::string pathToChoose(const std::string& what, const std::string& example);

/// The example parameter file that comes with this installation (programs in `installFolder`).
std::string exampleParameterFile(const std::string& installFolder);

}  // namespace corvane::rtl
