#pragma once
#include <windows.h>

#include <string>

// Helpers for the tests that run under Wine (or Windows): other processes, as an installer or
// another program would be.

// Runs a command line (wide, so that non-ASCII arguments reach it intact) and waits for it;
// its exit code, or -1 when it could not start.
int Executer(const std::wstring& ligneDeCommande);

// This test program started again in a child role (see MainWindows.cpp), its stdin and stdout
// piped to us. The destructor closes its stdin, which ends it, and waits.
class ProgrammeEnfant {
 public:
  // With `suspendu`, the child stops before its first instruction until Reprendre().
  explicit ProgrammeEnfant(const std::wstring& arguments, bool suspendu = false);
  ~ProgrammeEnfant();
  ProgrammeEnfant(const ProgrammeEnfant&) = delete;
  ProgrammeEnfant& operator=(const ProgrammeEnfant&) = delete;

  DWORD pid() const { return processus_.dwProcessId; }
  void Reprendre();
  // One line of its output, without the line end; empty at the end of its output.
  std::string LireLigne();
  // Closes its stdin and returns its exit code.
  DWORD Terminer();

 private:
  PROCESS_INFORMATION processus_{};
  HANDLE entree_ = nullptr;  // our end of its stdin
  HANDLE sortie_ = nullptr;  // our end of its stdout
};

// The child roles, called from main with the arguments after "--enfant".
int RoleEnfant(int argc, char** argv);
