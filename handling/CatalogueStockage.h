#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Catalogue.h"

// What the catalogue owns: every record it ever created, by kind, and the special lines of the
// last read of an opened file that added or changed a special record the catalogue lacked
// (AttachCarRecords releases those records it cannot link to a car record, and reports the
// lines).
struct Catalogue::Stockage {
  // Records of one kind, made in blocks: a file adds them by the hundred thousand, and one
  // allocation per block instead of per record is much of the cost of adding one. Each record
  // is built only when handed out, so its memory is still in cache when the reader fills it. A
  // released record is cleared and handed out again by the next creation.
  template <typename T>
  class Reserve {
   public:
    Reserve() = default;
    Reserve(const Reserve&) = delete;
    Reserve& operator=(const Reserve&) = delete;
    ~Reserve() {
      for (std::size_t i = 0; i < blocs_.size(); ++i) {
        std::destroy_n(blocs_[i], construits(i));
        std::allocator<T>().deallocate(blocs_[i], kParBloc);
      }
    }

    T* creer() {
      if (!libres_.empty()) {
        T* record = libres_.back();
        libres_.pop_back();
        return record;
      }
      if (utilises_ == kParBloc) {
        blocs_.reserve(blocs_.size() + 1);
        blocs_.push_back(std::allocator<T>().allocate(kParBloc));
        utilises_ = 0;
      }
      T* record = std::construct_at(blocs_.back() + utilises_);
      ++utilises_;
      return record;
    }
    void liberer(T* record) {
      *record = T{};  // its values' memory goes now, not with the catalogue
      libres_.push_back(record);
    }
    // Every record built, released ones included, in the order they lie in memory.
    template <class F>
    void pourChaque(F&& f) const {
      for (std::size_t i = 0; i < blocs_.size(); ++i) {
        for (std::size_t j = 0; j < construits(i); ++j) f(static_cast<const T&>(blocs_[i][j]));
      }
    }

   private:
    static constexpr std::size_t kParBloc = 16;
    // Records built in block i: all of them but in the last block.
    std::size_t construits(std::size_t i) const {
      return i + 1 == blocs_.size() ? utilises_ : kParBloc;
    }
    std::vector<T*> blocs_;
    std::size_t utilises_ = kParBloc;  // records built in the last block
    std::vector<T*> libres_;
  };

  struct LigneAjout {
    std::string nom;
    std::size_t numero;  // line number in the file, from 1
    std::string debut;   // the start of the line, for the report
  };

  std::tuple<Reserve<CAISSE>, Reserve<MOTO>, Reserve<AVION>, Reserve<BATEAU>, Reserve<ANIMGROUP>>
      records;
  std::vector<LigneAjout> motosAjoutees, avionsAjoutes, bateauxAjoutes;

  // Right after a read of the stock text into an empty catalogue: how many records the maps
  // held and their fingerprint (EmpreinteCatalogue), to tell whether a later read of a file
  // starts from the stock text alone. Unset after any other read of a stock text.
  bool stockConnu = false;
  std::size_t recordsStock = 0;
  std::uint64_t empreinteStock = 0;
};
