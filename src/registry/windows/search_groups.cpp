/*
 * Turns a group tree into text lines and back, derives search paths and movement codes from it,
 * and gives siblings their code characters. Writing and reading are inverse depth-first walks in
 * which a parent's line comes before its children's. The path functions take a chain of nodes, the
 * node first and the top group last, and the movement codes depend on that order.
 */
#include "registry/windows/search_groups.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/movement_code_files.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "platform/file_io.h"
#include "registry/tables/table_files.h"

#include <QFile>
#include <QFileInfo>

#include <set>

namespace qo {

QString PercorsoGruppoScelto;
bool TabellaCodiciRiscritta = false;

namespace {

int NumArchivioGruppi = 0;

void Righe(const std::vector<NodoGruppo>& nodi, int livello, QStringList& righe) {
  for (const NodoGruppo& n : nodi) {
    // The reader splits at the first bar, so bars inside a text survive.
    righe << QString(livello, QLatin1Char('\t')) + QString::number(n.numero) + QLatin1Char('|') +
                 PulisciControlli(n.testo);
    Righe(n.figli, livello + 1, righe);
  }
}

int Massimo(const std::vector<NodoGruppo>& nodi) {
  int m = 0;
  for (const NodoGruppo& n : nodi) m = std::max({m, n.numero, Massimo(n.figli)});
  return m;
}

// The alphabet character of a number 1..36; the position of a character, 0 outside.
int PosizioneCarattere(QChar c) {
  // A missing character gives -1 + 1 = 0. The search is case sensitive: "1" is 1, "0" is 10, "A"
  // is 11, "Z" is 36 and "a" is 0.
  return int(AlfabetoCodiciMov.indexOf(c)) + 1;
}

void Azzera(std::vector<NodoGruppo>& nodi) {
  for (NodoGruppo& n : nodi) {
    n.numero = 0;
    Azzera(n.figli);
  }
}

// One call handles the whole sibling list, hence the break at the first node without a number; a
// list with no zero in it is left as it is.
void CompletaLivello(std::vector<NodoGruppo>& nodi, QStringList& messaggi) {
  for (std::size_t i = 0; i < nodi.size(); ++i)
    if (nodi[i].numero == 0) {
      messaggi << AssegnaCaratteriFratelli(nodi, int(i));
      break;
    }
  for (NodoGruppo& n : nodi) CompletaLivello(n.figli, messaggi);
}

// Each node goes to the front of catena, so the chain reads leaf first as PercorsoCodiceMov needs
// it. The pointers hold because the tree does not change during the walk.
void Foglie(const std::vector<NodoGruppo>& nodi, std::vector<const NodoGruppo*>& catena,
            QStringList& righe, bool& troppoProfondo) {
  for (const NodoGruppo& n : nodi) {
    catena.insert(catena.begin(), &n);
    if (n.figli.empty()) {
      const QString percorso = PercorsoCodiceMov(catena);
      if (percorso.size() > 5) troppoProfondo = true;
      QStringList testi;
      // The bound leaves out the last entry, the top group: Luce, Casa, USCITE give "Luce - Casa",
      // and a leaf at the top gives an empty text.
      for (std::size_t k = 0; k + 1 < catena.size(); ++k) testi << catena[k]->testo.trimmed();
      righe << PulisciControlli(CodMovDaGruppo(percorso))
            << PulisciControlli(testi.join(QStringLiteral(" - ")));
    } else {
      Foglie(n.figli, catena, righe, troppoProfondo);
    }
    catena.erase(catena.begin());
  }
}

}  // namespace

// "A1U" becomes "U1A", then "U1A00", then "U1A01"; "31" becomes "13001" and then "X3001". A key
// over five characters loses those nearest the leaf, and an empty key gives "X0001".
QString CodMovDaGruppo(const QString& chiave) {
  QString codice;
  for (qsizetype i = chiave.size() - 1; i >= 0; --i) codice += chiave.at(i);
  codice = (codice + QStringLiteral("00000")).left(5);
  codice.replace(QLatin1Char('*'), QLatin1Char('0'));
  // The padding guarantees a fifth character. Coming after the replacement, this also turns a
  // fifth "*" into "1".
  if (codice.at(4) == QLatin1Char('0')) codice[4] = QLatin1Char('1');
  const QChar primo = codice.at(0);
  if (primo != QLatin1Char('*') && primo != QLatin1Char('E') && primo != QLatin1Char('U') &&
      primo != QLatin1Char('X'))
    codice[0] = QLatin1Char('X');
  return codice;
}

void AzzeraStatoGruppiRicerca() {
  PercorsoGruppoScelto.clear();
  TabellaCodiciRiscritta = false;
  NumArchivioGruppi = 0;
}

// --- Files.

QString FileGruppiRicerca(int numArch) {
  QString numero;
  FormattaNumero(1, false, numero, numArch);
  return CartellaArchivi() + QStringLiteral("/CatRc") + numero.trimmed() + QStringLiteral(".dat");
}

QString FileGruppiCodiciMov() {
  return PercorsoCompleto(DirPrimaNota, QStringLiteral("GruppiCodMov") +
                                            QFileInfo(PercorsoCodiciMov()).completeBaseName() +
                                            QStringLiteral(".gmv"));
}

QString FileGruppiCodiciMovDefault() {
  return PercorsoCompleto(DirPrimaNota, QStringLiteral("GruppiCodMovDefault.gmv"));
}

bool EsisteFileGruppi(bool gruppiRicerca) {
  return platform::EsisteFile(gruppiRicerca ? FileGruppiRicerca(NumArchivioGruppi)
                                            : FileGruppiCodiciMov());
}

bool EsistonoGruppiRicerca(int numArch) {
  // The number is kept, so later calls of EsisteFileGruppi(true) answer for this archive.
  NumArchivioGruppi = numArch;
  return EsisteFileGruppi(true);
}

bool LeggiAlberoGruppi(const QString& percorso, AlberoGruppi& albero, QString& problema) {
  albero.clear();
  problema.clear();
  const FileTestoLetto letto = LeggiFileTestoRegistro(percorso, QStringLiteral("LeggiGruppi >>> "));
  if (letto.esito == EsitoFileTesto::Danneggiato) {
    problema = letto.problema;
    return false;
  }
  // The open node of each level: a line may go at most one level below the line before it.
  std::vector<std::vector<NodoGruppo>*> livelli = {&albero};
  for (int i = 0; i < letto.righe.size(); ++i) {
    const QString& riga = letto.righe[i];
    if (riga.trimmed().isEmpty()) continue;
    int livello = 0;
    while (livello < riga.size() && riga.at(livello) == QLatin1Char('\t')) ++livello;
    // After a line at level 1 the list has three entries, so the next line may be at level 0, 1 or
    // 2; the first line must be at level 0.
    if (livello >= int(livelli.size())) {
      problema =
          QStringLiteral("Il file %1 ha un rientro errato alla riga %2").arg(percorso).arg(i + 1);
      albero.clear();
      return false;
    }
    // Deeper lists are dropped before the push_back below, which may move the nodes of this level
    // and leave pointers to their child lists dangling. The lists of the ancestors do not move.
    livelli.resize(std::size_t(livello) + 1);
    const QString contenuto = riga.mid(livello);
    const qsizetype barra = contenuto.indexOf(QLatin1Char('|'));
    NodoGruppo nodo;
    if (barra >= 0) {
      bool ok = false;
      nodo.numero = contenuto.left(barra).trimmed().toInt(&ok);
      if (!ok) {
        problema = QStringLiteral("Il file %1 ha un numero di gruppo errato alla riga %2")
                       .arg(percorso)
                       .arg(i + 1);
        albero.clear();
        return false;
      }
      nodo.testo = contenuto.mid(barra + 1);
    } else {
      nodo.testo = contenuto;
    }
    livelli.back()->push_back(std::move(nodo));
    livelli.push_back(&livelli.back()->back().figli);
  }
  return true;
}

QStringList RigheAlberoGruppi(const AlberoGruppi& albero) {
  QStringList righe;
  Righe(albero, 0, righe);
  return righe;
}

bool ScriviAlberoGruppi(const QString& percorso, const AlberoGruppi& albero) {
  if (albero.empty()) {
    // A file that is already absent counts as success, since it reads as the same empty tree.
    const QString reale = platform::TrovaPercorso(percorso);
    return !QFileInfo::exists(reale) || QFile::remove(reale);
  }
  return ScriviFileTestoRegistro(percorso, RigheAlberoGruppi(albero),
                                 QStringLiteral("SalvaGruppi >>> "));
}

// --- Paths and codes.

QString PercorsoGruppoRicerca(const std::vector<const NodoGruppo*>& catena) {
  // The bars on both sides keep |1| from matching inside |12|3|.
  QString percorso = QStringLiteral("|");
  for (const NodoGruppo* n : catena) percorso += QString::number(n->numero) + QLatin1Char('|');
  return percorso;
}

// A number outside 1..36 adds no character, so the path can be shorter than the chain. Numbers 11
// and 2 give "A2".
QString PercorsoCodiceMov(const std::vector<const NodoGruppo*>& catena) {
  QString percorso;
  for (const NodoGruppo* n : catena)
    if (n->numero >= 1 && n->numero <= 36) percorso += AlfabetoCodiciMov.at(n->numero - 1);
  return percorso;
}

int NumeroMassimoGruppi(const AlberoGruppi& albero) {
  return Massimo(albero);
}

QStringList AssegnaCaratteriFratelli(std::vector<NodoGruppo>& fratelli, int inizio) {
  QStringList messaggi;
  const int n = int(fratelli.size());
  if (inizio < 0 || inizio >= n) return messaggi;
  // Earlier places in ordine win: with four siblings and inizio 2 the order is 2, 3, 1, 0.
  std::vector<int> ordine;
  for (int i = inizio; i < n; ++i) ordine.push_back(i);
  for (int i = inizio - 1; i >= 0; --i) ordine.push_back(i);
  std::set<int> presi;
  for (int i : ordine) {
    NodoGruppo& f = fratelli[std::size_t(i)];
    if (f.numero < 1 || f.numero > 36) {
      f.numero = 0;
      continue;
    }
    if (presi.count(f.numero)) {
      messaggi << QStringLiteral("Attenzione! Viene cambiato il sottogruppo di ") + f.testo;
      f.numero = 0;
    } else {
      presi.insert(f.numero);
    }
  }
  // This is a second pass so that a sibling without a character cannot take one that a later
  // sibling keeps.
  for (int i : ordine) {
    NodoGruppo& f = fratelli[std::size_t(i)];
    if (f.numero != 0) continue;
    int scelto = 0;
    for (QChar c : f.testo) {
      const int p = PosizioneCarattere(c);
      // The first alphabet character of the text decides alone: "spesa Casa" tries C (13), and
      // when that is taken the search goes to the alphabet, not to the next letter of the text.
      if (p > 0) {
        if (!presi.count(p)) scelto = p;
        break;
      }
    }
    for (int p = 1; scelto == 0 && p <= 36; ++p)
      if (!presi.count(p)) scelto = p;
    // All 36 are taken, so the node keeps 0 and adds nothing to its path.
    if (scelto == 0) {
      messaggi << QStringLiteral("Troppe voci in questo sottogruppo");
      continue;
    }
    f.numero = scelto;
    presi.insert(scelto);
  }
  return messaggi;
}

QStringList RiassegnaCaratteri(AlberoGruppi& albero) {
  // With every number at 0 each list is filled from its first sibling: "Casa" and "Cibo" get C and
  // 1.
  Azzera(albero);
  return CompletaCaratteri(albero);
}

QStringList CompletaCaratteri(AlberoGruppi& albero) {
  QStringList messaggi;
  CompletaLivello(albero, messaggi);
  return messaggi;
}

QStringList RigheTabellaCodiciMov(const AlberoGruppi& albero, bool& troppoProfondo) {
  troppoProfondo = false;
  QStringList righe;
  std::vector<const NodoGruppo*> catena;
  Foglie(albero, catena, righe, troppoProfondo);
  return righe;
}

}  // namespace qo
