/*
 * Changes or counts the entries of the active account between two dates, and keeps the code
 * correspondence table in a text file. SchedePeriodo turns the dates into a list of cards; the
 * change and the search both load those cards one by one into the shared ListaMovScheda and pick
 * rows with NelPeriodo. The change also locks each card, rewrites it when a row has changed, then
 * updates the month's balances. The active account must be set before either runs, since the card
 * paths are asked for by month and year alone.
 */
#include "cashjournal/quick_change.h"

#include "cashjournal/active_account.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/lire_euro.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

namespace qo {

namespace {

const QString EtichettaBloccoScheda = QStringLiteral("Prima Nota Contabile");
const QString FileTabellaModDaa = QStringLiteral("Tab_pModDaa.tmp");
// SalvaTabellaModDaa writes this mark just before the titles and CaricaTabellaModDaa searches for
// it to find them, so both must use the same value.
const QString MarcaTabella = QStringLiteral("Vx9Ukj");

// One card of the period: its path, month and year, the days taken (monthly cards) or the keys
// (the single card).
struct SchedaPeriodo {
  QString percorso;
  int mese = 0;
  int anno = 0;
  int primo = 1;
  int ultimo = 31;
};

// With the single card, primo and ultimo hold whole encoded dates; with monthly cards they hold
// days. From 15 March to 10 May the monthly cards are March 15-31, April 1-31 and May 1-10. A
// starting month outside 1-12 gives an empty list.
QList<SchedaPeriodo> SchedePeriodo(int g1, int m1, int a1, int g2, int m2, int a2) {
  QList<SchedaPeriodo> schede;
  if (SchedaUnicaOk) {
    schede.append(
        {PercorsoSchedaConto(m1, a1), 0, 0, CodificaData(g1, m1, a1), CodificaData(g2, m2, a2)});
    return schede;
  }
  const int fine = CodificaData(g2, m2, a2);
  int giorno = 1, mese = m1, anno = a1;
  while (CodificaData(1, mese, anno) <= fine && mese >= 1 && mese <= 12) {
    SchedaPeriodo s;
    s.percorso = PercorsoSchedaConto(mese, anno);
    s.mese = mese;
    s.anno = anno;
    s.primo = (mese == m1 && anno == a1) ? g1 : 1;
    // 31 also serves the shorter months, where no entry has a later day.
    s.ultimo = (mese == m2 && anno == a2) ? g2 : 31;
    schede.append(s);
    AvanzaMese(giorno, mese, anno, 1);
  }
  return schede;
}

bool NelPeriodo(const RecMovPn& mov, const SchedaPeriodo& s) {
  if (SchedaUnicaOk) return mov.ChiaveData >= s.primo && mov.ChiaveData <= s.ultimo;
  return mov.Giorno >= s.primo && mov.Giorno <= s.ultimo;
}

}  // namespace

// Table rows are applied in order to the code as it stands after the previous row. With EVC01 to
// EVC02 followed by EVC02 to EVC03, an EVC01 entry ends as EVC03 and counts as 2 changes.
int ApplicaModificaRiga(RecMovPn& mov, const ModificaRapidaRegistrazioni& modifica) {
  switch (modifica.opzione) {
    case OpzioneModificaRapida::CambiaCodice:
      if (mov.Codice != modifica.da) return 0;
      mov.Codice = modifica.a;
      return 1;
    case OpzioneModificaRapida::Tabella: {
      int n = 0;
      for (const auto& riga : modifica.tabella) {
        if (TestoVuoto(riga.first) || TestoVuoto(riga.second) || mov.Codice != riga.first) continue;
        mov.Codice = riga.second.left(5);
        ++n;
      }
      return n;
    }
    case OpzioneModificaRapida::Converti:
      mov.Importo = LireDaEuro(mov.Importo);
      return 1;
    case OpzioneModificaRapida::Cancella:
      // With a zero amount the row adds nothing to the sums in ModificaRegistrazioniPeriodo,
      // whichever side its blank code falls on.
      mov.Importo = 0;
      mov.Codice.clear();
      mov.Descrizione.clear();
      return 1;
  }
  return 0;
}

// Works card by card, so a card that is skipped or not written leaves the others changed; there is
// no undoing across the period.
int ModificaRegistrazioniPeriodo(int giorno1, int mese1, int anno1, int giorno2, int mese2,
                                 int anno2, const ModificaRapidaRegistrazioni& modifica) {
  const bool importi = modifica.opzione == OpzioneModificaRapida::Converti ||
                       modifica.opzione == OpzioneModificaRapida::Cancella;
  int contatore = 0;
  for (const SchedaPeriodo& s : SchedePeriodo(giorno1, mese1, anno1, giorno2, mese2, anno2)) {
    if (!BloccaArchivio(s.percorso, EtichettaBloccoScheda)) continue;
    if (CaricaScheda(s.percorso, true) < 0) {
      SbloccaArchivio(s.percorso);
      continue;
    }
    int cambiati = 0;
    double entrate = 0, uscite = 0;
    // The sums take in all the card's rows, also those outside the period, because the balances
    // are for the whole month. They are added after the change, so they see the new amounts.
    for (RecMovPn& mov : ListaMovScheda) {
      if (NelPeriodo(mov, s)) cambiati += ApplicaModificaRiga(mov, modifica);
      (CodMovEntrata(mov.Codice) ? entrate : uscite) += mov.Importo;
    }
    if (cambiati > 0) {
      // A failed write adds nothing to the count and leaves the balances alone.
      const bool scritta = SalvaScheda(s.percorso, s.mese, s.anno);
      if (scritta) contatore += cambiati;
      // The month's balances follow the rows left, only once the card is written.
      if (scritta && importi && !SchedaUnicaOk && CaricaSaldiConto(NumContoAttivo, s.anno)) {
        // The year's balances have just been loaded, so saving them replaces this month's two
        // figures only. The index is valid because monthly cards have months 1-12; the single card
        // has month 0 and is kept out by the condition above.
        TotEntrate[s.mese - 1] = entrate;
        TotUscite[s.mese - 1] = uscite;
        SalvaSaldiConto(NumContoAttivo, s.anno);
      }
    }
    // The shared list is emptied before the lock is released, also when nothing changed.
    SvuotaMovScheda();
    SbloccaArchivio(s.percorso);
  }
  return contatore;
}

QStringList TitoliTabellaCodici() {
  return {QStringLiteral("dal cod."), QStringLiteral("al cod."), QStringLiteral("N.Utilizzato"),
          QStringLiteral("Annotazione"), QStringLiteral("Descrizione codice")};
}

// Cards are only read here, and the result goes into the caller's table. Counts add to those
// already in it, so a second search over the same period raises them again.
int RicercaCodiciUtilizzati(int giorno1, int mese1, int anno1, int giorno2, int mese2, int anno2,
                            bool soloVecchi, QList<RigaTabellaCodici>& tabella, int& nuovi) {
  nuovi = 0;
  QSet<QString> conosciuti;
  if (soloVecchi) {
    // The codes are copied into a set so that the shared list can be emptied before the cards are
    // read.
    CaricaCodiciMov(PercorsoCodiciMov(), true);
    for (const RecCodMov& c : ListaCodiciMov) conosciuti.insert(c.Codice);
    SvuotaCodiciMov();
  }
  // Row index of each code, the first one when a code is repeated; primaVuota is the first blank
  // row, or -1 when there is none.
  QHash<QString, qsizetype> righe;
  qsizetype primaVuota = -1;
  for (qsizetype i = 0; i < tabella.size(); ++i) {
    RigaTabellaCodici& r = tabella[i];
    while (r.size() < ColonneTabellaCodici) r.append(QString());
    if (TestoVuoto(r.at(0))) {
      if (primaVuota < 0) primaVuota = i;
    } else if (!righe.contains(r.at(0))) {
      righe.insert(r.at(0), i);
    }
  }
  int esaminate = 0;
  for (const SchedaPeriodo& s : SchedePeriodo(giorno1, mese1, anno1, giorno2, mese2, anno2)) {
    if (CaricaScheda(s.percorso, true) < 0) continue;
    for (const RecMovPn& mov : std::as_const(ListaMovScheda)) {
      if (!NelPeriodo(mov, s)) continue;
      // Entries without a code, or with a code already known, still count as examined.
      ++esaminate;
      if (TestoVuoto(mov.Codice) || (soloVecchi && conosciuti.contains(mov.Codice))) continue;
      const auto trovata = righe.constFind(mov.Codice);
      // A blank row before the code's row is the first one found, as the table is read.
      if (trovata != righe.constEnd() && (primaVuota < 0 || *trovata < primaVuota)) {
        RigaTabellaCodici& r = tabella[*trovata];
        // A blank or unreadable count reads as 0 and becomes 1.
        r[2] = QString::number(r.at(2).trimmed().toInt() + 1);
        continue;
      }
      if (primaVuota < 0) {
        primaVuota = tabella.size();
        tabella.append(RigaTabellaCodici(ColonneTabellaCodici));
      }
      RigaTabellaCodici& r = tabella[primaVuota];
      r[0] = mov.Codice;
      r[2] = QStringLiteral("1");
      r[3] = mov.Descrizione;
      // Replaces any later row recorded for this code, so its next entries raise the count here.
      // If row 0 is blank and EVC01 stands in row 1, the first EVC01 entry fills row 0 and the
      // second makes its count 2.
      righe.insert(mov.Codice, primaVuota);
      ++nuovi;
      const qsizetype da = primaVuota + 1;
      primaVuota = -1;
      // The search for the next blank row can start after the filled one, as that was the first
      // blank.
      for (qsizetype i = da; i < tabella.size(); ++i)
        if (TestoVuoto(tabella.at(i).value(0))) {
          primaVuota = i;
          break;
        }
    }
  }
  SvuotaMovScheda();
  return esaminate;
}

QString PercorsoTabellaModDaa() {
  return PercorsoCompleto(DirTmp, FileTabellaModDaa);
}

// Rows are dropped from the end while their first column is blank; blank rows in between stay. The
// data starts at the 29th line: 2 counts, 20 empty lines, the mark and 5 titles come first.
bool SalvaTabellaModDaa(const QList<RigaTabellaCodici>& righe) {
  qsizetype n = righe.size();
  while (n > 0 && TestoVuoto(righe.at(n - 1).value(0))) --n;
  QStringList linee;
  linee << QString::number(n) << QString::number(ColonneTabellaCodici);
  for (int i = 0; i < 20; ++i) linee << QString();
  linee << MarcaTabella;
  // Each cell is one line of the file, so a line break left in a cell would shift all those after
  // it.
  auto pulita = [](const QString& t) { return TogliControlli(t.trimmed()); };
  for (const QString& t : TitoliTabellaCodici()) linee << t;
  for (qsizetype i = 0; i < n; ++i)
    for (int c = 0; c < ColonneTabellaCodici; ++c) linee << pulita(righe.at(i).value(c));
  QString motivo;
  if (platform::SalvaRigheTesto(PercorsoTabellaModDaa(), linee, &motivo)) return true;
  MostraErrore(QStringLiteral("La tabella dei codici non è stata salvata (") + motivo +
               QStringLiteral("): ") + PercorsoTabellaModDaa());
  return false;
}

// The column count is taken from the file: cells beyond the fifth are read past, and missing ones
// stay blank. A file that ends early gives the rows found up to there.
QList<RigaTabellaCodici> CaricaTabellaModDaa() {
  QList<RigaTabellaCodici> tabella;
  QStringList linee;
  if (!platform::EsisteFile(PercorsoTabellaModDaa()) ||
      !platform::LeggiRigheTesto(platform::TrovaPercorso(PercorsoTabellaModDaa()), linee))
    return tabella;
  bool ok1 = false, ok2 = false;
  const int n = linee.value(0).trimmed().toInt(&ok1);
  const int colonne = linee.value(1).trimmed().toInt(&ok2);
  if (!ok1 || !ok2 || n < 0 || colonne < 1) {
    ErroreConSuffisso(QStringLiteral("Dati numerici errati"),
                      QStringLiteral(" -> ") + PercorsoTabellaModDaa());
    return tabella;
  }
  qsizetype i = 2;
  while (i < linee.size() && i < 1001 && linee.at(i) != MarcaTabella) ++i;
  ++i;
  i += colonne;  // the title row
  for (int r = 1; r <= n && i < linee.size(); ++r) {
    RigaTabellaCodici riga(ColonneTabellaCodici);
    for (int c = 0; c < colonne && i < linee.size(); ++c, ++i)
      if (c < ColonneTabellaCodici) riga[c] = linee.at(i);
    tabella.append(riga);
  }
  return tabella;
}

// The caption must be a verb form that takes the ending directly, as "Modifica" gives "Modificata"
// and "Modificate".
QString TestoRisultatoModifica(const QString& comando, int contatore) {
  if (contatore == 0) return QStringLiteral("Nessuna registrazione trovata");
  return comando + (contatore == 1 ? QStringLiteral("ta ") : QStringLiteral("te ")) +
         FormattaNumero(1, false, contatore) + QStringLiteral(" reg.");
}

}  // namespace qo
