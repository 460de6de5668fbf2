/*
 * Turns card rows into movement records and appends or writes them as text, to an exchange file or
 * straight into another card's file. Every writer here goes through the same record encoder, so
 * the files share one layout. The account, its balances and the movement list are shared globals:
 * a function that switches the account or borrows the list puts it back before returning. Writing
 * into a card follows a fixed order: lock, number the rows, append, update the month's balances,
 * unlock. Balances loaded for another year or account replace those in memory, so they have to be
 * loaded again afterwards.
 */
#include "cashjournal/card_transfer.h"

#include "cashjournal/journal_files.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/posting.h"
#include "cashjournal/registration_numbers.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/codepage.h"

#include <QDate>
#include <QFileInfo>

namespace qo {

namespace {

// One record becomes several lines, each in Windows-1252 and closed with CR LF.
QByteArray DatiMovimento(const RecMovPn& mov) {
  QByteArray dati;
  for (const QString& r : RigheMovimento(mov)) dati += platform::AWindows1252(r) + "\r\n";
  return dati;
}

// The amount of a row: the column of its code.
double ImportoRiga(const RigaScheda& riga, bool& numeroErrato) {
  // The code alone picks the column; a figure standing in the other column is ignored.
  const QString testo = CodMovEntrata(riga.Codice.trimmed().toUpper()) ? riga.Entrate : riga.Uscite;
  // A blank amount counts 0 without raising numeroErrato, unlike a text that cannot be read.
  if (TestoVuoto(testo)) return 0.0;
  bool errore = false;
  const double importo = ConvertiRealeFlag(testo, CodFormatoImportiPn, errore);
  if (!errore) return importo;
  numeroErrato = true;
  return 0.0;
}

// The day of a row of a monthly card; 0, with dataErrata, when not a day 0..31.
int GiornoRiga(const RigaScheda& riga, bool& dataErrata, bool& numeroErrato) {
  bool errore = false;
  const int giorno = ConvertiInteroFlag(riga.Data.trimmed(), errore);
  if (errore) numeroErrato = true;
  // Day 0 passes without an error; the callers turn it into key 0, a row without a date.
  if (errore || giorno < 0 || giorno > 31) {
    dataErrata = true;
    return 0;
  }
  return giorno;
}

}  // namespace

QString PercorsoSchedaPnTmp() {
  return PercorsoCompleto(DirScambio, FileSchedaPnTmp);
}

RecMovPn RecordRigaScheda(const RigaScheda& riga, bool schedaUnica, int mese, int anno,
                          bool& dataErrata, bool& numeroErrato) {
  RecMovPn mov;
  if (schedaUnica) {
    int g = 0, m = 0, a = 0;
    // The QDate test also refuses dates that read well but do not exist, such as 30/02. On this
    // branch mese and anno play no part, so a caller with a single card may pass 0 for both.
    if (LeggiData(riga.Data.trimmed(), g, m, a) && QDate(a, m, g).isValid())
      mov.ChiaveData = CodificaData(g, m, a);
    else
      dataErrata = true;
  } else {
    const int giorno = GiornoRiga(riga, dataErrata, numeroErrato);
    mov.ChiaveData = giorno > 0 ? CodificaData(giorno, mese, anno) : 0;
  }
  mov.Importo = ImportoRiga(riga, numeroErrato);
  mov.Descrizione = PulisciControlli(riga.Annotazione).trimmed();
  mov.Codice = riga.Codice.trimmed().toUpper().left(5);
  bool ok = false;
  mov.NumReg = riga.NumReg.trimmed().toInt(&ok);
  if (!ok) mov.NumReg = 0;
  return mov;
}

bool SalvaRigheSuFile(const QList<RigaScheda>& righe, bool schedaUnica, int mese, int anno,
                      const QString& percorso, bool accoda) {
  // The flags gather over all the rows, so each kind of error is reported once after the write. A
  // row with a bad date or amount is still written, and the result stays true.
  bool dataErrata = false;
  bool numeroErrato = false;
  QByteArray dati;
  for (const RigaScheda& r : righe)
    if (RigaDaSalvare(r))
      dati += DatiMovimento(RecordRigaScheda(r, schedaUnica, mese, anno, dataErrata, numeroErrato));
  const QString reale = platform::TrovaPercorso(percorso);
  // Appending nothing succeeds without touching the file, while replacing with nothing leaves an
  // empty file.
  const bool scritto = accoda ? dati.isEmpty() || platform::AccodaAFile(reale, dati)
                              : platform::SalvaFileIntero(reale, dati);
  if (!scritto) {
    ErroreConSuffisso(QStringLiteral("Nel salvataggio scheda"), QStringLiteral(" -> ") + reale);
    return false;
  }
  if (dataErrata) MostraErrore(QStringLiteral("data errata"));
  SegnalaDatiErrati(numeroErrato, reale);
  return true;
}

QList<RigaScheda> CaricaRigheDaFile(const QString& percorso, bool schedaUnica) {
  QList<RigaScheda> righe;
  if (!platform::EsisteFile(percorso)) return righe;
  // CaricaScheda fills the same global list that the open card uses, so its content is set aside
  // here and put back whether or not the load gives records.
  const QList<RecMovPn> salvata = ListaMovScheda;
  if (CaricaScheda(percorso, true) > 0) {
    righe.reserve(ListaMovScheda.size());
    for (const RecMovPn& mov : std::as_const(ListaMovScheda))
      righe.append(RigaDaMovimento(mov, schedaUnica));
  }
  SvuotaMovScheda();
  ListaMovScheda = salvata;
  return righe;
}

EsitoCopiaScheda CopiaRigheSuSchedaDestinazione(const QList<RigaScheda>& righe, bool sposta,
                                                int meseSorgente, int annoSorgente,
                                                const SchedaDestinazione& destinazione) {
  EsitoCopiaScheda esito;
  TSaveContoAttivo sorgente;
  SalvaContoAttivo(sorgente);
  // SchedaUnicaOk follows the active account, so it is read once before the switch to the target
  // and once after it. The target must be active before its path is built, because
  // PercorsoSchedaConto receives only month and year.
  const bool unicaSorgente = SchedaUnicaOk;
  RipristinaContoAttivo(destinazione.Conto);
  const bool unicaDestinazione = SchedaUnicaOk;
  const QString numeroDestinazione = NumContoAttivo;
  const QString percorso = PercorsoSchedaConto(destinazione.Mese, destinazione.Anno);
  if (!BloccaArchivio(percorso, EtichettaBloccoPrimaNota)) {
    RipristinaContoAttivo(sorgente);
    return esito;
  }
  // On a network the counter is read again under the lock before numbers are drawn, and saved only
  // once the rows are in the file. A move draws no numbers and skips both steps.
  if (!sposta && ModoRete) LoadNumProgrPNota(true);
  QByteArray dati;
  for (const RigaScheda& r : righe) {
    if (!RigaDaSalvare(r)) continue;
    RecMovPn mov;
    // Only a monthly target forces its own month and year on the rows. A single target keeps full
    // dates: day 17 of a March 2024 card arrives as 17/03/2024.
    if (!unicaDestinazione && !unicaSorgente) {
      // A row of a monthly card keeps its day and takes the month and year of the target card.
      const int giorno = GiornoRiga(r, esito.dataErrata, esito.numeroErrato);
      mov = RecordRigaScheda(r, false, destinazione.Mese, destinazione.Anno, esito.dataErrata,
                             esito.numeroErrato);
      mov.ChiaveData = giorno > 0 ? CodificaData(giorno, destinazione.Mese, destinazione.Anno) : 0;
    } else if (!unicaDestinazione) {
      // From a single card: the row's own day in the target's month and year.
      mov = RecordRigaScheda(r, true, 0, 0, esito.dataErrata, esito.numeroErrato);
      // A row dated 17/03/2024 copied to the card of May 2025 gets the key of 17/05/2025.
      int g = 0, m = 0, a = 0;
      DecodificaData(mov.ChiaveData, g, m, a);
      mov.ChiaveData = g > 0 ? CodificaData(g, destinazione.Mese, destinazione.Anno) : 0;
    } else {
      mov = RecordRigaScheda(r, unicaSorgente, meseSorgente, annoSorgente, esito.dataErrata,
                             esito.numeroErrato);
    }
    if (!sposta) mov.NumReg = ProssimoNumProgrPNota(true);
    (CodMovEntrata(mov.Codice) ? esito.entrate : esito.uscite) += mov.Importo;
    dati += DatiMovimento(mov);
    ++esito.righe;
  }
  const QString reale = platform::TrovaPercorso(percorso);
  // Existence and length are taken before the append, as they are what allows the rows to be
  // undone: a file that existed is cut back to its old length, a new one is removed.
  const QFileInfo info(reale);
  const bool esisteva = info.exists();
  const qint64 dimensione = esisteva ? info.size() : 0;
  esito.scritto = dati.isEmpty() || platform::AccodaAFile(reale, dati);
  if (!esito.scritto) {
    MostraErrore(QStringLiteral("Nel salvataggio scheda -> ") + reale);
  } else {
    if (!sposta && ModoRete) SaveNumProgrPNota(true);
    if (!unicaDestinazione && !dati.isEmpty()) {
      // This loads the target's year into TotEntrate and TotUscite, whose slots count from 0: May
      // is slot 4.
      bool saldi = CaricaSaldiConto(numeroDestinazione, destinazione.Anno);
      if (saldi) {
        TotEntrate[destinazione.Mese - 1] += esito.entrate;
        TotUscite[destinazione.Mese - 1] += esito.uscite;
        saldi = SalvaSaldiConto(numeroDestinazione, destinazione.Anno);
      }
      if (!saldi) {
        // The card and its balances stay in step: the rows are taken back.
        const bool ripreso =
            esisteva ? QFile::resize(reale, dimensione) : QFile::remove(reale);
        if (!ripreso)
          MostraErrore(QStringLiteral("La scheda di Prima Nota contiene movimenti il cui saldo "
                                      "non è stato aggiornato: ") +
                       reale);
        // A false result tells the window to keep the source rows, so a move whose balances failed
        // does not blank them.
        esito.scritto = false;
      }
    }
  }
  SbloccaArchivio(percorso);
  RipristinaContoAttivo(sorgente);
  // The arrays may still hold the target's figures, so the source's are loaded once its account is
  // active again.
  CaricaSaldiConto(NumContoAttivo, annoSorgente);
  return esito;
}

// The first pass covers the whole list before the second starts, so a description beginning with
// "SALDO" wins over an earlier one that merely contains it. Both outputs are set on every path.
void CercaCodiceSaldo(QString& codice, QString& descrizione) {
  for (const RecCodMov& c : std::as_const(ListaCodiciMov))
    if (c.Descrizione.left(5).toUpper() == QStringLiteral("SALDO")) {
      codice = c.Codice;
      descrizione = c.Descrizione;
      return;
    }
  for (const RecCodMov& c : std::as_const(ListaCodiciMov))
    if (c.Descrizione.toUpper().contains(QStringLiteral("SALDO"))) {
      codice = c.Codice;
      descrizione = c.Descrizione;
      return;
    }
  codice = QStringLiteral("E");
  descrizione = QStringLiteral("-");
}

bool RiportaSaldoGennaio(double saldo, int annoDicembre) {
  if (SchedaUnicaOk) return false;
  const int anno = annoDicembre + 1;
  const QString percorso = PercorsoSchedaConto(1, anno);
  if (!BloccaArchivio(percorso, EtichettaBloccoPrimaNota)) return false;
  QString codice, descrizione;
  CercaCodiceSaldo(codice, descrizione);
  if (ModoRete) LoadNumProgrPNota(true);
  RecMovPn mov;
  mov.ChiaveData = 1;  // a bare day: day 1 of the January card
  mov.Importo = saldo;
  mov.Descrizione = PulisciControlli(descrizione).trimmed();
  mov.Codice = codice.left(5);
  mov.NumReg = ProssimoNumProgrPNota(true);
  const QString reale = platform::TrovaPercorso(percorso);
  bool scritto = platform::AccodaAFile(reale, DatiMovimento(mov));
  if (!scritto) {
    MostraErrore(QStringLiteral("Nel salvataggio scheda -> ") + reale);
  } else {
    if (ModoRete) SaveNumProgrPNota(true);
    // From here the arrays hold the following year's balances; the caller has to load its own year
    // again.
    if (CaricaSaldiConto(NumContoAttivo, anno)) {
      (CodMovEntrata(mov.Codice) ? TotEntrate : TotUscite)[0] += saldo;
      scritto = SalvaSaldiConto(NumContoAttivo, anno);
    } else {
      scritto = false;
    }
  }
  SbloccaArchivio(percorso);
  return scritto;
}

}  // namespace qo
