/*
 * Builds the line table of a positional settings file, then drives loading, saving and default
 * setting from it. The adding methods all end in Aggiungi, which records a typed pointer to the
 * caller's variable or to the table's own storage, so those variables must outlive the table.
 * Ordina and Controlla belong after the last line is added and before the table is used.
 * LeggiRighe and ScriviRighe then go through the lines in order, while ApplicaPredefiniti fills
 * the variables, which a load needs first because a missing line leaves its variable alone.
 */
#include "foundation/settings/settings_table.h"

#include "foundation/text/limits_flags.h"

#include <QtGlobal>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace qo {

// The reading rule and the separate source for writing keep their empty defaults here; a caller
// sets them afterwards through Ultima(). The reference that Ultima() returns holds only until the
// next line is added, since the vector may then move its elements.
void TracciatoParametri::Aggiungi(int riga, TipoRiga tipo, ValoreRiga valore,
                                  PredefinitoRiga predefinito) {
  RigaParametri r;
  r.riga = riga;
  r.tipo = tipo;
  r.valore = valore;
  r.predefinito = std::move(predefinito);
  righe_.push_back(std::move(r));
}

// The overloads with a default name its variant alternative outright, so that no conversion
// between int, bool and double can choose another one and fail the kind check in Controlla.
void TracciatoParametri::Intero(int riga, int& valore, int predefinito) {
  Aggiungi(riga, TipoRiga::Intero, &valore, PredefinitoRiga(std::in_place_type<int>, predefinito));
}
void TracciatoParametri::Flag(int riga, bool& valore, bool predefinito) {
  Aggiungi(riga, TipoRiga::Flag, &valore, PredefinitoRiga(std::in_place_type<bool>, predefinito));
}
void TracciatoParametri::FlagInvertito(int riga, bool& valore, bool predefinito) {
  Aggiungi(riga, TipoRiga::FlagInvertito, &valore,
           PredefinitoRiga(std::in_place_type<bool>, predefinito));
}
void TracciatoParametri::Decimale(int riga, double& valore, double predefinito) {
  Aggiungi(riga, TipoRiga::Decimale, &valore,
           PredefinitoRiga(std::in_place_type<double>, predefinito));
}
void TracciatoParametri::Esteso(int riga, double& valore, double predefinito) {
  Aggiungi(riga, TipoRiga::Esteso, &valore,
           PredefinitoRiga(std::in_place_type<double>, predefinito));
}
void TracciatoParametri::Testo(int riga, QString& valore, const QString& predefinito) {
  Aggiungi(riga, TipoRiga::Testo, &valore,
           PredefinitoRiga(std::in_place_type<QString>, predefinito));
}
void TracciatoParametri::Testo5(int riga, QString& valore, const QString& predefinito) {
  Aggiungi(riga, TipoRiga::Testo5, &valore,
           PredefinitoRiga(std::in_place_type<QString>, predefinito));
}
void TracciatoParametri::TestoGrezzo(int riga, QString& valore, const QString& predefinito) {
  Aggiungi(riga, TipoRiga::TestoGrezzo, &valore,
           PredefinitoRiga(std::in_place_type<QString>, predefinito));
}
void TracciatoParametri::Carattere(int riga, QChar& valore, QChar predefinito) {
  Aggiungi(riga, TipoRiga::Carattere, &valore,
           PredefinitoRiga(std::in_place_type<QChar>, predefinito));
}

// The overloads without a default store std::monostate, which ApplicaPredefiniti skips, so the
// variable keeps what its owner gave it.
void TracciatoParametri::Intero(int riga, int& valore) {
  Aggiungi(riga, TipoRiga::Intero, &valore, std::monostate());
}
void TracciatoParametri::Flag(int riga, bool& valore) {
  Aggiungi(riga, TipoRiga::Flag, &valore, std::monostate());
}
void TracciatoParametri::FlagInvertito(int riga, bool& valore) {
  Aggiungi(riga, TipoRiga::FlagInvertito, &valore, std::monostate());
}
void TracciatoParametri::Decimale(int riga, double& valore) {
  Aggiungi(riga, TipoRiga::Decimale, &valore, std::monostate());
}
void TracciatoParametri::Testo(int riga, QString& valore) {
  Aggiungi(riga, TipoRiga::Testo, &valore, std::monostate());
}
void TracciatoParametri::Cifre(int riga, int& valore) {
  Aggiungi(riga, TipoRiga::Cifre, &valore, std::monostate());
}

// The value is stored first, so that back() is the very element whose address the line keeps.
// Loading fills that element and saving writes it out again.
void TracciatoParametri::RiservatoIntero(int riga, int predefinito) {
  interiRiservati_.push_back(predefinito);
  Intero(riga, interiRiservati_.back(), predefinito);
}
// A deque of bool gives a real bool&, which the line's bool pointer needs; a vector of bool would
// not.
void TracciatoParametri::RiservatoFlag(int riga, bool predefinito) {
  flagRiservati_.push_back(predefinito);
  Flag(riga, flagRiservati_.back(), predefinito);
}
void TracciatoParametri::RiservatoFlagInvertito(int riga, bool predefinito) {
  flagRiservati_.push_back(predefinito);
  FlagInvertito(riga, flagRiservati_.back(), predefinito);
}
void TracciatoParametri::RiservatoEsteso(int riga, double predefinito) {
  decimaliRiservati_.push_back(predefinito);
  Esteso(riga, decimaliRiservati_.back(), predefinito);
}
void TracciatoParametri::RiservatoTesto(int riga, const QString& predefinito) {
  testiRiservati_.push_back(predefinito);
  Testo(riga, testiRiservati_.back(), predefinito);
}

namespace {

// The index in ValoreRiga of the value that each line kind holds; in PredefinitoRiga it is
// one more (std::monostate comes first).
size_t IndiceTipoValore(TipoRiga tipo) {
  switch (tipo) {
    case TipoRiga::Intero:
    case TipoRiga::Cifre:
      return 0;
    case TipoRiga::Flag:
    case TipoRiga::FlagInvertito:
      return 1;
    case TipoRiga::Decimale:
    case TipoRiga::Esteso:
      return 2;
    case TipoRiga::Testo:
    case TipoRiga::Testo5:
    case TipoRiga::TestoGrezzo:
      return 3;
    case TipoRiga::Carattere:
      return 4;
  }
  return 0;
}

// The null pointer still carries the type of its line kind, so that an ignored line passes the
// kind check in Controlla and std::get finds the expected alternative.
ValoreRiga PuntatoreNullo(TipoRiga tipo) {
  switch (IndiceTipoValore(tipo)) {
    case 0:
      return static_cast<int*>(nullptr);
    case 1:
      return static_cast<bool*>(nullptr);
    case 2:
      return static_cast<double*>(nullptr);
    case 3:
      return static_cast<QString*>(nullptr);
    default:
      return static_cast<QChar*>(nullptr);
  }
}

}  // namespace

void TracciatoParametri::Ignorato(int riga, TipoRiga tipo) {
  Aggiungi(riga, tipo, PuntatoreNullo(tipo), std::monostate());
}

// Lines with the same number keep the order in which they were added, and Controlla then stops on
// the second of them. After sorting, Ultima() gives the line with the highest number, so rules and
// writing sources must be set before.
void TracciatoParametri::Ordina() {
  std::stable_sort(righe_.begin(), righe_.end(),
                   [](const RigaParametri& a, const RigaParametri& b) { return a.riga < b.riga; });
}

void TracciatoParametri::Controlla(int ultimaRiga) const {
  // Kept in a variable because constData() points into it while qFatal formats the message.
  const QByteArray nome = nomeFile_.toLocal8Bit();
  if (righe_.empty()) qFatal("%s: nessuna riga", nome.constData());
  const int prima = righe_.front().riga;
  for (size_t i = 0; i < righe_.size(); ++i) {
    const RigaParametri& r = righe_[i];
    const int posizione = prima + static_cast<int>(i);
    if (r.riga != posizione)
      qFatal("%s: la riga %d e' in posizione %d", nome.constData(), r.riga, posizione);
    const size_t tipo = IndiceTipoValore(r.tipo);
    // A default at index 0 is std::monostate and fits every kind. An int line has value index 0
    // and, if present, default index 1.
    if (r.valore.index() != tipo ||
        (r.predefinito.index() != 0 && r.predefinito.index() != tipo + 1) ||
        (r.scriviDa && r.scriviDa->index() != tipo))
      qFatal("%s: la riga %d non e' del suo tipo", nome.constData(), r.riga);
  }
  if (righe_.back().riga != ultimaRiga)
    qFatal("%s: %d righe invece di %d", nome.constData(), righe_.back().riga, ultimaRiga);
}

namespace {

// Cash-journal account numbers are kept in a field of 5 characters.
constexpr qsizetype LunghezzaTesto5 = 5;

// The line's value, or a value of the table's kind that nothing reads for an ignored line.
template <typename T>
T& Destinazione(const ValoreRiga& valore, T& scarto) {
  // std::get throws when the pointer is of another type, so the kind and the value must agree, as
  // Controlla verifies.
  T* p = std::get<T*>(valore);
  return p ? *p : scarto;
}

// The value a line is written from; an ignored line is written as the empty line of its
// kind (0, false, an empty text; true for an inverted flag).
template <typename T>
T Sorgente(const RigaParametri& r, T vuoto) {
  const T* p = std::get<T*>(r.scriviDa ? *r.scriviDa : r.valore);
  return p ? *p : vuoto;
}

}  // namespace

void LeggiRiga(LettoreParametri& file, const RigaParametri& r) {
  // Scratch values for ignored lines: the line is still read, which moves the file on to the next
  // one, and the result is dropped.
  int intero = 0;
  bool flag = false;
  double decimale = 0.0;
  QString testo;
  QChar carattere;
  switch (r.tipo) {
    case TipoRiga::Intero:
    case TipoRiga::Cifre:
      file.LeggiIntero(Destinazione(r.valore, intero));
      break;
    case TipoRiga::Flag:
      file.LeggiFlag(Destinazione(r.valore, flag));
      break;
    case TipoRiga::FlagInvertito:
      file.LeggiFlagInvertito(Destinazione(r.valore, flag));
      break;
    case TipoRiga::Decimale:
      file.LeggiDecimale(Destinazione(r.valore, decimale));
      break;
    case TipoRiga::Esteso:
      file.LeggiEsteso(Destinazione(r.valore, decimale));
      break;
    case TipoRiga::Testo:
      file.LeggiTesto(Destinazione(r.valore, testo));
      break;
    case TipoRiga::Testo5: {
      QString& valore = Destinazione(r.valore, testo);
      file.LeggiTesto(valore);
      // Also cuts a value left in place by a missing line; "1234567" becomes "12345".
      valore.truncate(LunghezzaTesto5);
      break;
    }
    case TipoRiga::TestoGrezzo:
      file.LeggiTestoGrezzo(Destinazione(r.valore, testo));
      break;
    case TipoRiga::Carattere:
      file.LeggiCarattere(Destinazione(r.valore, carattere));
      break;
  }
  // The rules run even when the line was missing or unreadable, and then act on the value already
  // there. A rule must suit the kind of its line: the first needs a bool, the two on series an
  // int.
  switch (r.regola) {
    case RegolaLettura::Nessuna:
      break;
    case RegolaLettura::VeroDopoLettura:
      Destinazione(r.valore, flag) = true;
      break;
    case RegolaLettura::SerieInUso: {
      int& serie = Destinazione(r.valore, intero);
      if (serie == 0) serie = 6;
      break;
    }
    case RegolaLettura::SeriePredefinita: {
      int& serie = Destinazione(r.valore, intero);
      serie = LimitaValore(serie, 0, 11);
      break;
    }
  }
}

void ScriviRiga(ScrittoreParametri& file, const RigaParametri& r) {
  switch (r.tipo) {
    case TipoRiga::Intero:
      file.ScriviIntero(Sorgente(r, 0));
      break;
    case TipoRiga::Cifre:
      // Written as text because ScriviIntero would leave an empty line for 0, where this kind
      // needs "0".
      file.ScriviTesto(QString::number(Sorgente(r, 0)));
      break;
    case TipoRiga::Flag:
      file.ScriviFlag(Sorgente(r, false));
      break;
    case TipoRiga::FlagInvertito:
      file.ScriviFlagInvertito(Sorgente(r, true));
      break;
    case TipoRiga::Decimale:
      file.ScriviDecimale(Sorgente(r, 0.0));
      break;
    case TipoRiga::Esteso:
      file.ScriviEsteso(Sorgente(r, 0.0));
      break;
    case TipoRiga::Testo:
      file.ScriviTesto(Sorgente(r, QString()));
      break;
    case TipoRiga::Testo5:
      // Only the written text is cut; the variable keeps its full length.
      file.ScriviTesto(Sorgente(r, QString()).left(LunghezzaTesto5));
      break;
    case TipoRiga::TestoGrezzo:
      file.ScriviTestoGrezzo(Sorgente(r, QString()));
      break;
    case TipoRiga::Carattere:
      file.ScriviCarattere(Sorgente(r, QChar()));
      break;
  }
}

// The line number is not used to find a position: each call takes the next line of the file. A gap
// or a swap in the table would therefore shift the values after it.
void LeggiRighe(LettoreParametri& file, const std::vector<RigaParametri>& righe) {
  for (const RigaParametri& r : righe) LeggiRiga(file, r);
}

void ScriviRighe(ScrittoreParametri& file, const std::vector<RigaParametri>& righe) {
  for (const RigaParametri& r : righe) ScriviRiga(file, r);
}

void ApplicaPredefiniti(const std::vector<RigaParametri>& righe) {
  for (const RigaParametri& r : righe) {
    if (r.predefinito.index() == 0) continue;
    std::visit(
        [&r](auto* valore) {
          // The type of the pointer selects the alternative of the default, so an int* takes the
          // int; a default of another type would make std::get throw.
          if (valore) *valore = std::get<std::remove_pointer_t<decltype(valore)>>(r.predefinito);
        },
        r.valore);
  }
}

}  // namespace qo
