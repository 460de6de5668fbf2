#pragma once

// Shared pieces of the print-module tests: a small registry held in memory (three fields, a
// few elements chained as a loaded archive chains them) and a reader of the module file
// written from the file's description, line by line, apart from the program's own reader.

#include "registry/archive/archive_context.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qo::test {

// Fields "Nome" (text, 30 characters), "Importo" (number, 12) and "Citta" (text, 20).
class ArchivioModuloProva {
 public:
  ArchivioModuloProva() {
    archivio.TipoArc7 = AClienti7;
    archivio.NOME_ARCH7 = QStringLiteral("Clienti");
    Campo(1, "Nome", 1, 30, 0);
    Campo(2, "Importo", 31, 12, 1);
    Campo(3, "Citta", 43, 20, 0);
    archivio.Arita = 3;
  }
  ArchivioModuloProva(const ArchivioModuloProva&) = delete;
  ArchivioModuloProva& operator=(const ArchivioModuloProva&) = delete;
  ~ArchivioModuloProva() {
    archivio.PE = nullptr;
    archivio.PElemtr = nullptr;
  }

  // A new element at the end of the chain, chosen (ValidoSel); the first one becomes current.
  ELEM* Aggiungi(const QString& nome, const QString& importo, const QString& citta) {
    REC_254 testo;
    testo.s = QString(62, QLatin1Char(' '));
    ScriviCampo(&archivio, testo, nome, 1);
    ScriviCampo(&archivio, testo, importo, 2);
    ScriviCampo(&archivio, testo, citta, 3);
    elementi.push_back(std::make_unique<ELEM>());
    ELEM* e = elementi.back().get();
    ImpostaTestoElemento(e, testo.s);
    e->ValidoSel = true;
    if (elementi.size() > 1) {
      ELEM* prima = elementi[elementi.size() - 2].get();
      prima->Psucc = e;
      e->Pprec = prima;
    } else {
      archivio.PE = e;
      archivio.PElemtr = e;
    }
    archivio.NUM_EL_ARCH = int(elementi.size());
    return e;
  }

  RecArchivio archivio;
  std::vector<std::unique_ptr<ELEM>> elementi;

 private:
  void Campo(int i, const char* nome, int inizio, int lungh, int numerico) {
    INF_CAMPI& c = archivio.DatiCampi[i];
    c.NomeCampo = QString::fromUtf8(nome);
    c.InizioCampo = inizio;
    c.LunghCampo = lungh;
    c.NUMOK = numerico;
    c.NumPgVis = 1;
  }
};

// The module file's lines (CR LF ends, Windows-1252), with the line numbers of its
// description: line 1 the header, row n (1..90) from line 6 + 23 (n - 1), rows 91..250 from
// line 2083 + 23 (n - 91).
struct FileModuloLetto {
  QStringList righe;  // righe[0] is line 1
  bool soloCrLf = true;

  QString Riga(int n) const { return n >= 1 && n <= righe.size() ? righe[n - 1] : QString(); }
  static int PrimaRigaDellaRiga(int riga) {
    return riga <= 90 ? 6 + 23 * (riga - 1) : 2083 + 23 * (riga - 91);
  }
  // Line k (1..7) of occurrence o (1..3) of a row.
  QString Campo(int riga, int occorrenza, int k) const {
    return Riga(PrimaRigaDellaRiga(riga) + 2 + 7 * (occorrenza - 1) + (k - 1));
  }
};

inline FileModuloLetto LeggiFileModulo(const QString& percorso) {
  FileModuloLetto f;
  QFile file(percorso);
  if (!file.open(QIODevice::ReadOnly)) return f;
  const QByteArray dati = file.readAll();
  QList<QByteArray> righe = dati.split('\n');
  if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
  for (QByteArray r : righe) {
    if (r.endsWith('\r'))
      r.chop(1);
    else
      f.soloCrLf = false;
    f.righe << QString::fromLatin1(r);
  }
  return f;
}

}  // namespace qo::test
