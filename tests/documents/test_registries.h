#pragma once

// A registry made by hand for the tests of the documents: fields laid out one after the
// other, elements linked in the order they are added, internal codes 1, 2, 3...

#include "registry/archive/archive_context.h"

#include <QString>

#include <deque>
#include <initializer_list>
#include <utility>
#include <vector>

namespace qo::test {

struct DefCampo {
  int numero;
  int lunghezza;
  int numok = 0;
  int formato = 0;
};

// A registry filled by hand: fields laid out one after the other, elements linked in the
// order they are added, internal codes 1, 2, 3...
class RegistroProva {
 public:
  RegistroProva(Tarchivio tipo, std::initializer_list<DefCampo> campi) {
    a.TipoArc7 = tipo;
    int inizio = 1;
    for (const DefCampo& c : campi) {
      const int pos = ++a.Arita;
      INF_CAMPI& d = a.DatiCampi[pos];
      d.NomeCampo = QStringLiteral("Campo %1").arg(c.numero);
      d.InizioCampo = inizio;
      d.LunghCampo = c.lunghezza;
      d.NUMOK = c.numok;
      d.ARRNM = c.formato;
      a.DAT.CorrCampiDef3[c.numero] = pos;
      numeri.push_back(c.numero);
      inizio += c.lunghezza;
    }
  }
  // Values by standard field number; missing fields stay blank.
  ELEM* Aggiungi(std::initializer_list<std::pair<int, const char*>> valori) {
    QString testo;
    for (int pos = 1; pos <= a.Arita; ++pos) {
      QString v;
      for (const auto& [numero, valore] : valori)
        if (numero == numeri[pos - 1]) v = QString::fromUtf8(valore);
      testo += v.leftJustified(a.DatiCampi[pos].LunghCampo, u' ', true);
    }
    ELEM& e = elementi.emplace_back();
    e.CodiceInt = static_cast<int>(elementi.size());
    ImpostaTestoElemento(&e, testo);
    if (ultimo == nullptr) {
      a.PE = &e;
    } else {
      ultimo->Psucc = &e;
      e.Pprec = ultimo;
    }
    ultimo = &e;
    return &e;
  }
  RecArchivio a;
  std::vector<int> numeri;
  std::deque<ELEM> elementi;
  ELEM* ultimo = nullptr;
};

}  // namespace qo::test
