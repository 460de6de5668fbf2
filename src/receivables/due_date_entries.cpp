/*
 * Adds, removes, lists, pays and unpays the due dates of documents in numbered book files. Each
 * routine that works on a book first makes it current, because path, lock and load all go by the
 * current book, and it stays current afterwards. New entries are built as RecGSCA records, turned
 * into text lines and appended under the lock without loading the book. Removals and payment
 * changes load the whole book into the shared list ElencoScadenze, alter it there and save it
 * before list and lock are released. Listing loads the book without a lock and leaves the list
 * filled.
 */
#include "receivables/due_date_entries.h"

#include "documents/store/texts/header_texts.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "receivables/due_date_files.h"

#include <QFile>
#include <QFileInfo>

namespace qo {

namespace {

// Appends the entries at the end of the current book's file. A file that is missing or empty
// gets the layout mark first; a file whose last line has no line end gets one, so that the
// first appended value never joins it. Never rewrites what the file holds.
bool AccodaScadenze(const QList<RecGSCA>& voci) {
  const QString percorso = platform::TrovaPercorso(PercorsoFileScadenze());
  QByteArray dati;
  const QFileInfo info(percorso);
  if (!info.exists() || info.size() == 0) {
    dati += platform::AWindows1252(MarcaScadenzario) + "\r\n";
  } else {
    QFile file(percorso);
    // The size is above zero in this branch, so size - 1 is a valid position: the last byte alone
    // tells whether the last line is closed.
    if (!file.open(QIODevice::ReadOnly) || !file.seek(info.size() - 1)) return false;
    char ultimo = 0;
    if (!file.getChar(&ultimo)) return false;
    if (ultimo != '\n' && ultimo != '\r') dati += "\r\n";
  }
  // All entries go into one buffer, nine lines each, and reach the file in a single append call.
  for (const RecGSCA& s : voci) {
    for (const QString& riga : RigheScadenza(s)) {
      dati += platform::AWindows1252(riga);
      dati += "\r\n";
    }
  }
  return platform::AccodaAFile(percorso, dati);
}

// Locks the current book, appends, releases the lock.
bool AccodaScadenzeBloccando(const QList<RecGSCA>& voci) {
  // The lock also covers the look at the file's last byte, so the line end chosen there still fits
  // when the append runs. The current book must be set before this call and not change during it.
  if (!BloccaScadenzario()) return false;
  const bool ok = AccodaScadenze(voci);
  SbloccaScadenzario();
  return ok;
}

RecGSCA NuovaScadenza(int giorno, int mese, int anno, double importo, const QString& annotazione,
                      const QString& tipo, bool pagato, int dataPagamento,
                      const QString& notePagamento) {
  RecGSCA s;
  // Day, month and year are stored in 16 bits: without the clamp a negative or large number would
  // wrap into another value.
  s.SG = static_cast<uint16_t>(std::clamp(giorno, 0, 65535));
  s.SM = static_cast<uint16_t>(std::clamp(mese, 0, 65535));
  s.SA = static_cast<uint16_t>(std::clamp(anno, 0, 65535));
  // The date key comes from the clamped fields, so key and date agree. It is not written to the
  // file; loading computes it again.
  s.Rd = CodificaData31(s.SG, s.SM, s.SA);
  s.IMPORTO = importo;
  s.Annotz = annotazione;
  s.TIPOSC = tipo;
  s.Pagato = pagato ? QChar(u'P') : QChar(u' ');
  s.DataPag = dataPagamento;
  s.NotePag = notePagamento;
  return s;
}

// "i/n F number del date", with the party name before or after it as the setting says,
// and the suffix.
QString AnnotazioneRata(int rata, int rate, const QString& nome, const QString& numeroDoc,
                        const QString& suffisso, int giorno, int mese, int anno) {
  // Instalment 1 of 2 of document 15 dated 31/01/2024 gives "1/2 F 15 del 31/01/2024". The name
  // then follows after a space, or precedes it with " - " when the setting is on.
  const QString base = QString::number(rata) + QLatin1Char('/') + QString::number(rate) +
                       QLatin1Char(' ') +
                       RiferimentoDocumentoScadenza(numeroDoc, giorno, mese, anno);
  if (ScadenzeNomePrimaOk) return nome + QStringLiteral(" - ") + base + suffisso;
  return base + QLatin1Char(' ') + nome + suffisso;
}

// With the batch-output flag and its setting both on, three instalments get "ACC.", "ACC." and
// "SALDO". In the other cases document 15 gives "E.15" or "R.15", the same for each instalment.
QString TipoRata(bool emissione, const QString& numeroDoc, int rata, int rate) {
  if (emissione && DatiRibaInScadenzeOk)
    return rata == rate ? QStringLiteral("SALDO") : QStringLiteral("ACC.");
  return (emissione ? QStringLiteral("E.") : QStringLiteral("R.")) + numeroDoc;
}

// Makes the book current, takes its lock and loads it; false (lock released) when the lock
// is refused or the book could not be read whole, which its load has reported.
bool ApriScadenzarioPerModifica(int scadenzario) {
  // The book is set first, since the lock and the load both take their path from it. After true
  // the caller owns the lock and must end with ChiudiScadenzarioModificato on each way out.
  ImpostaScadenzario(scadenzario);
  if (!BloccaScadenzario()) return false;
  if (!CaricaScadenze()) {
    LiberaScadenze();
    SbloccaScadenzario();
    return false;
  }
  return true;
}

// Saves the book when something changed, then frees the list and the lock.
bool ChiudiScadenzarioModificato(bool cambiato) {
  // Without a change the file is not touched and the result is true, so callers combine it with
  // their own flag. The save must come before the list is freed, and the lock goes last so that it
  // covers the write.
  const bool salvato = !cambiato || SalvaScadenze();
  LiberaScadenze();
  SbloccaScadenzario();
  return salvato;
}

}  // namespace

// The same text is written into annotations and searched for by CancellaScadenzeDocumento.
// Changing its form would leave the entries already stored in the old form unmatched.
QString RiferimentoDocumentoScadenza(const QString& numeroDoc, int giorno, int mese, int anno) {
  return QStringLiteral("F ") + numeroDoc + QStringLiteral(" del ") +
         FormattaData(giorno, mese, anno);
}

namespace {

// The due dates of a document whose reference tag is sigla.
bool AggiornaScadenzeConSigla(const QString& sigla, const QString& testoScadenze,
                              const QString& nome, const QString& numeroDoc,
                              const QString& suffisso, const QString& notePagamento,
                              double moltiplicatore, int giorno, int mese, int anno, bool emissione,
                              bool pagato, int scadenzario, int dataPagamento) {
  const QString parte = PulisciTesto(nome);
  // A copy, because CampoSuccessivo takes fields off the front of the text: first the count, then
  // a date and an amount for each instalment.
  QString lista = testoScadenze;
  const int rate = ConvertiIntero(CampoSuccessivo(lista));
  if (rate <= 0) return true;

  // Every due date is read before anything is written: a document is posted whole or not at
  // all, never with an instalment left out.
  QList<RecGSCA> voci;
  for (int i = 1; i <= rate; ++i) {
    const QString testoData = CampoSuccessivo(lista);
    const QString testoImporto = CampoSuccessivo(lista);
    int g = 0, m = 0, a = 0;
    // The tests run from left to right and stop at the first failure, so LeggiData sees only text
    // that passed the two before it.
    bool errore = TestoVuoto(testoData) || !DataValidaTest(testoData) ||
                  !LeggiData(testoData, g, m, a);
    const double importo = ConvertiRealeFlag(testoImporto, CodFormatoScadenze, errore);
    if (errore) {
      // The first bad instalment ends the posting and is named by position and by its two texts.
      // The current book has not been switched yet at this point.
      MostraErrore(QStringLiteral("Le scadenze del documento ") + numeroDoc +
                   QStringLiteral(" non sono state registrate: la scadenza ") +
                   QString::number(i) + QLatin1Char('/') + QString::number(rate) +
                   QStringLiteral(" non è valida (") + testoData.trimmed() + QStringLiteral(" - ") +
                   testoImporto.trimmed() + QLatin1Char(')'));
      return false;
    }
    // The multiplier acts on each amount: 610,00 with -1 is stored as -610,00. The tag closes the
    // annotation, after the suffix.
    voci.append(NuovaScadenza(
        g, m, a, importo * moltiplicatore,
        AnnotazioneRata(i, rate, parte, numeroDoc, suffisso, giorno, mese, anno) + sigla,
        TipoRata(emissione, numeroDoc, i, rate), pagato, dataPagamento, notePagamento));
  }
  // The batch-output flag overrides the book number given by the caller. All the instalments are
  // then appended under one lock.
  ImpostaScadenzario(emissione ? 1 : scadenzario);
  return AccodaScadenzeBloccando(voci);
}

}  // namespace

bool AggiornaScadenzeDocumento(const Documento& doc, const QString& testoScadenze,
                               const QString& nome, const QString& numeroDoc,
                               const QString& suffisso, const QString& notePagamento,
                               double moltiplicatore, int giorno, int mese, int anno,
                               bool emissione, bool pagato, int scadenzario, int dataPagamento) {
  return AggiornaScadenzeConSigla(SiglaRifDocumento(doc, false), testoScadenze, nome, numeroDoc,
                                  suffisso, notePagamento, moltiplicatore, giorno, mese, anno,
                                  emissione, pagato, scadenzario, dataPagamento);
}

bool RiportaScadenzaDocumento(const QString& nome, const QString& numeroDoc,
                              const QString& suffisso, int dataPagamento, int rate, int rata,
                              int scadenzario, bool pagato, bool emissione, int giornoScad,
                              int meseScad, int annoScad, int giornoDoc, int meseDoc, int annoDoc,
                              double importo, const QString& notePagamento) {
  // Only the due year goes through NormalizzaAnno; the document's year enters the annotation as
  // given. This routine receives rate before rata while the two helpers take rata first: all are
  // int, so the compiler would not notice a swap.
  const RecGSCA s = NuovaScadenza(
      giornoScad, meseScad, NormalizzaAnno(annoScad), importo,
      AnnotazioneRata(rata, rate, PulisciTesto(nome), numeroDoc, suffisso, giornoDoc, meseDoc,
                      annoDoc),
      TipoRata(emissione, numeroDoc, rata, rate), pagato, dataPagamento, notePagamento);
  ImpostaScadenzario(emissione ? 1 : scadenzario);
  return AccodaScadenzeBloccando({s});
}

bool AggiungiScadenza(int scadenzario, int giorno, int mese, int anno, int dataPagamento,
                      bool pagato, double importo, const QString& tipo,
                      const QString& annotazione) {
  ImpostaScadenzario(scadenzario);
  return AccodaScadenzeBloccando(
      {NuovaScadenza(giorno, mese, anno, importo, annotazione, tipo, pagato, dataPagamento, {})});
}

bool CancellaScadenzeDocumento(const QString& nome, const QString& numeroDoc, int giorno,
                               int mese, int anno, int scadenzario) {
  const QString chiaveNome = PulisciMaiuscolo(nome);
  // An empty name is contained in any annotation, so the reference alone would decide and entries
  // of other parties with the same reference would go too.
  if (chiaveNome.isEmpty()) return false;
  const QString chiaveRif =
      PulisciMaiuscolo(RiferimentoDocumentoScadenza(numeroDoc, giorno, mese, anno));
  if (!ApriScadenzarioPerModifica(scadenzario)) return false;
  const qsizetype prima = ElencoScadenze.size();
  // Both keys must be found. The "F " before the number and the " del " after it keep document 1
  // from matching document 11.
  ElencoScadenze.removeIf([&](const RecGSCA& s) {
    const QString a = s.Annotz.toUpper();
    return a.contains(chiaveNome) && a.contains(chiaveRif);
  });
  const bool tolte = ElencoScadenze.size() != prima;
  // The closing call stands first on purpose: with the operands swapped, a search that removed
  // nothing would skip it and leave the lock held.
  return ChiudiScadenzarioModificato(tolte) && tolte;
}

bool ElencoScadenzeDocumento(const QString& ricerca, int scadenzario, QString& campi) {
  campi.clear();
  const QString testo = PulisciTesto(ricerca);
  if (testo.isEmpty()) return false;
  ImpostaScadenzario(scadenzario);
  CaricaScadenze();
  bool trovate = false;
  for (const RecGSCA& s : std::as_const(ElencoScadenze)) {
    if (!s.Annotz.contains(testo)) continue;
    trovate = true;
    // Callers split this text by position, so the order is fixed: date, annotation, amount, kind,
    // paid mark, payment date, payment notes.
    campi += FormattaCampo(FormattaData(s.SG, s.SM, s.SA)) + FormattaCampo(s.Annotz) +
             FormattaCampo(FormattaNumero(CodFormatoScadenze, true, s.IMPORTO)) +
             FormattaCampo(s.TIPOSC) + FormattaCampo(QString(s.Pagato)) +
             FormattaCampo(CodiceDataInTesto(s.DataPag)) + FormattaCampo(s.NotePag);
  }
  return trovate;
}

bool PagaScadenzeDocumento(const QString& ricerca, const QString& coppie, int dataPagamento,
                           int scadenzario, QString& messaggio) {
  messaggio.clear();
  const QString testo = PulisciTesto(ricerca);
  QString lista = PulisciTesto(coppie);
  // An empty list ends here, before any lock is taken. An empty search text is allowed, and then
  // date and amount alone pick the entry.
  if (lista.isEmpty()) return false;
  if (!ApriScadenzarioPerModifica(scadenzario)) return false;
  bool pagate = false;
  while (!lista.isEmpty()) {
    const QString testoData = CampoSuccessivo(lista);
    const QString testoImporto = CampoSuccessivo(lista);
    const int chiave = CodificaData31Testo(testoData);
    // Both fields of the pair are already taken, so a date without a key is passed over and the
    // loop still moves on.
    if (chiave == 0) continue;
    const double importo = ConvertiReale(testoImporto, CodFormatoScadenze);
    RecGSCA* trovata = nullptr;
    for (RecGSCA& s : ElencoScadenze) {
      // The date must have the same key, while the amount may differ a little: 610,005 still
      // matches 610,00.
      if ((testo.isEmpty() || s.Annotz.contains(testo)) && s.Rd == chiave &&
          UgualiEntroTolleranza(s.IMPORTO, importo, 0.01)) {
        // The pointer stays valid because nothing is added to or removed from the list while it is
        // in use.
        trovata = &s;
        break;
      }
    }
    const QString coppia = testoData + QStringLiteral(" € ") + testoImporto;
    if (trovata == nullptr) {
      messaggio += QStringLiteral(" [") + coppia + QLatin1Char(']');
    } else if (TestoIndicaPagato(QString(trovata->Pagato))) {
      messaggio += QStringLiteral(" [") + coppia + QStringLiteral(" già Pagata]");
    } else {
      trovata->Pagato = QLatin1Char('P');
      trovata->DataPag = dataPagamento;
      pagate = true;
    }
  }
  // The result and the message are independent: of two pairs, one marked and one not found, the
  // call returns true and the message names the second. If the save fails the marks are lost with
  // the freed list.
  return ChiudiScadenzarioModificato(pagate) && pagate;
}

bool AnnullaPagamentoScadenze(const QString& ricerca, int scadenzario) {
  const QString testo = PulisciTesto(ricerca);
  // Blank text would match each annotation and clear the payments of the whole book, so it is
  // refused before the lock.
  if (testo.isEmpty()) return false;
  if (!ApriScadenzarioPerModifica(scadenzario)) return false;
  bool trovate = false;
  for (RecGSCA& s : ElencoScadenze) {
    if (!s.Annotz.contains(testo)) continue;
    // Mark and payment date are cleared together. A matching entry that was already unpaid counts
    // as found too, and the book is then saved.
    s.Pagato = QLatin1Char(' ');
    s.DataPag = 0;
    trovate = true;
  }
  return ChiudiScadenzarioModificato(trovate) && trovate;
}

}  // namespace qo
