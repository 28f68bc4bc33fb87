#pragma once
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Writes files on a thread of its own, so that a flush to disk never holds up the caller (the
// window while someone types). Only the latest text given for the file counts: a write still
// waiting is replaced by a newer one. Joined, after its last write, when destroyed.
class EcrivainDiffere {
 public:
  static constexpr std::chrono::milliseconds Regard{250};

  // `ecrire` does the write (path, text) and returns an empty string or the reason.
  using Ecriture = std::function<std::string(const std::filesystem::path&, const std::string&)>;
  explicit EcrivainDiffere(Ecriture ecrire);
  ~EcrivainDiffere();
  EcrivainDiffere(const EcrivainDiffere&) = delete;
  EcrivainDiffere& operator=(const EcrivainDiffere&) = delete;

  void deposer(const std::filesystem::path& chemin, std::string texte);
  // Drops the write still waiting, if any, and waits for the one under way: after it returns the
  // file can be removed without a late write bringing it back.
  void annuler();
  // Waits until every write given so far is done.
  void attendre();
  // The reason the last write failed, empty when it succeeded.
  std::string derniereErreur() const;

 private:
  void boucle();

  Ecriture ecrire_;
  mutable std::mutex mutex_;
  std::condition_variable signal_;
  std::optional<std::pair<std::filesystem::path, std::string>> enAttente_;
  bool occupe_ = false;
  bool eveille_ = false;  // in a burst: the thread looks by itself, nobody wakes it
  bool fin_ = false;
  std::string erreur_;
  std::thread fil_;
};
