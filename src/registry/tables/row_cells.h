#pragma once

// Rows of cells. The routines that read and change a table's rows by position (completing
// a typed cell, putting chosen articles into rows, marking new articles, the quick column edit)
// take the rows through this reference, whatever holds them: a grid (row 0 its titles), or
// records that a window's grid shows (an object with NumeroRighe(), Cella(colonna, riga) and
// ImpostaCella(colonna, riga, testo), optionally Sospendi() and Riprendi() around a bulk
// change). It refers to the object, which must outlive it; it is copied by value.

#include <QString>

#include <concepts>
#include <type_traits>

namespace qo {

namespace platform {
class Griglia;
}

class RigheDiCelle;

// Rows held by an object of a window's own (records), which RigheDiCelle refers to.
template <class Righe>
concept RigheConCelle =
    !std::same_as<std::remove_cv_t<Righe>, RigheDiCelle> && requires(Righe & r, const QString& t) {
  { r.NumeroRighe() } -> std::convertible_to<int>;
  { r.Cella(0, 0) } -> std::convertible_to<QString>;
  r.ImpostaCella(0, 0, t);
};

class RigheDiCelle {
 public:
  // The grid's cells; a bulk change suspends the grid's signals until it ends. Not explicit:
  // a grid is passed wherever rows are taken.
  RigheDiCelle(platform::Griglia& griglia);
  // The records' cells. Not explicit: records are passed wherever rows are taken.
  template <RigheConCelle Righe>
  RigheDiCelle(Righe& righe)
      : oggetto_(&righe),
        numero_([](void* o) { return int(static_cast<Righe*>(o)->NumeroRighe()); }),
        cella_([](void* o, int c, int r) { return QString(static_cast<Righe*>(o)->Cella(c, r)); }),
        imposta_([](void* o, int c, int r, const QString& t) {
          static_cast<Righe*>(o)->ImpostaCella(c, r, t);
        }) {
    if constexpr (requires(Righe & r) {
                    r.Sospendi();
                    r.Riprendi();
                  }) {
      sospendi_ = [](void* o) { static_cast<Righe*>(o)->Sospendi(); };
      riprendi_ = [](void* o) { static_cast<Righe*>(o)->Riprendi(); };
    }
  }

  // Rows counted with row 0.
  int NumeroRighe() const { return numero_(oggetto_); }
  QString Cella(int colonna, int riga) const { return cella_(oggetto_, colonna, riga); }
  void ImpostaCella(int colonna, int riga, const QString& testo) const {
    imposta_(oggetto_, colonna, riga, testo);
  }
  // Changes between the two are told once, at the end (nothing for rows that tell each one).
  void Sospendi() const {
    if (sospendi_ != nullptr) sospendi_(oggetto_);
  }
  void Riprendi() const {
    if (riprendi_ != nullptr) riprendi_(oggetto_);
  }

 private:
  void* oggetto_;
  int (*numero_)(void*);
  QString (*cella_)(void*, int, int);
  void (*imposta_)(void*, int, int, const QString&);
  void (*sospendi_)(void*) = nullptr;
  void (*riprendi_)(void*) = nullptr;
};

// A bulk change of rows for the lifetime of the object.
class BloccoRighe {
 public:
  explicit BloccoRighe(RigheDiCelle righe) : righe_(righe) { righe_.Sospendi(); }
  ~BloccoRighe() { righe_.Riprendi(); }
  BloccoRighe(const BloccoRighe&) = delete;
  BloccoRighe& operator=(const BloccoRighe&) = delete;

 private:
  RigheDiCelle righe_;
};

// Completion of a typed cell (Enter and Tab in editing windows); primaRiga is the first
// data row. Below it a cell that is exactly "+" takes the cell above; a cell holding "++"
// takes, when what is left without every "++" is only digits n (none counting as 0, at most
// nine), the cell of row primaRiga + n - 1 provided that row exists (row 0 of a grid is its
// titles' row), else stays as typed; any other text loses its characters below 32 and the
// characters below 33 at both ends.
void CompletaCellaIndicata(RigheDiCelle righe, int colonna, int riga, int primaRiga);
// The "++n" step alone: true when the cell took the value of data row n.
bool RiferimentoRigaCella(RigheDiCelle righe, int colonna, int riga, int primaRiga);

}  // namespace qo
