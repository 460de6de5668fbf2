/*
 * Posts a load of goods to the warehouse and turns its rows into the lines of the production work
 * file. The posting checks the rows and asks its questions first, then copies the load's data into
 * the stock update's structure and runs that update inside one act. Only when the act is concluded
 * are the success line logged and the next number stored in the shared CaricoUltimoNumero. The
 * load number text built here goes into the document reference, the act's name and the success log
 * line. The grid is never touched: the caller passes the rows in and empties the window according
 * to the outcome.
 */
#include "warehouse/loading/goods_loading_update.h"

#include "documents/store/document.h"
#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/globals.h"
#include "foundation/registration_notes.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/last_used_values_numbers.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "warehouse/loading/goods_loading_rows.h"
#include "warehouse/stock/stock_update.h"

namespace qo {

QString NumeroCarico(const QString& numeroCampo, int utente) {
  const QString numero = numeroCampo.trimmed();
  // A blank field gives an empty text even with several workstations or a user, so callers can
  // test for a missing number. Without workstation and user parts, "12" stays "12".
  if (numero.isEmpty()) return QString();
  QString testo = numero;
  if (NumPostazioni > 1) testo = InteroInTesto(NumPostazione).trimmed() + QLatin1Char('/') + testo;
  if (utente > 0) testo += QStringLiteral("/U") + NumeroDueCifre(utente);
  return testo;
}

QString NomeFileUscitaCarico(int utente) {
  // User 5 gets "AppUscIv05.tmp", so users do not pick up each other's suspended rows. Without a
  // user, the company suffix separates the files instead.
  if (utente > 0)
    return PercorsoArchivi(PrefissoFileUscitaCarico + NumeroDueCifre(utente) +
                           QStringLiteral(".tmp"));
  return PercorsoFileTmp(PrefissoFileUscitaCarico + SuffissoAzienda(true) + QStringLiteral(".tmp"));
}

namespace {

QString NotaPrimaNota(int primo) {
  QString nota;
  NotaRegPrimaNota(primo, nota);
  return nota;
}

}  // namespace

EsitoCarico RegistraCaricoRighe(RigheDocumento& righe, const DatiCarico& dati, int contoEuroLire,
                                const QString& caption) {
  // Taken before the stock update, since the log notes and the closing notice describe the journal
  // entries starting from this number.
  const int primo = NumProgrPNota;
  ControllaIvaZeroRighe(righe);
  if (righe.Vuote()) return EsitoCarico::NonEseguito;
  // Conversions that cancel out leave the count at zero and raise no question. A "No" here or at
  // the VAT table question ends the method before any stock is touched.
  if (contoEuroLire != 0 &&
      !Conferma(QStringLiteral("C'è stata una conversione Euro-Lire, confermi Aggiornamento")))
    return EsitoCarico::NonEseguito;
  if (!ControllaTabellaIvaRighe(righe) &&
      !Conferma(QStringLiteral("Confermi ugualmente il carico dei prodotti")))
    return EsitoCarico::NonEseguito;

  const QString numeroTesto = NumeroCarico(dati.NumeroCampo, dati.Utente);
  // "3/12/U05" becomes the reference "I-3/12/U05", while a missing number leaves the reference
  // empty rather than a bare "I-".
  const QString numero = numeroTesto.isEmpty() ? QString() : QStringLiteral("I-") + numeroTesto;

  DatiAggiornamentoGiacenze d;
  d.NomeParte = dati.Riferimento;
  d.RifDoc = numero;
  // The window works as a purchase delivery note: the costs take the purchase price format.
  d.TipoDoc = TipoDocDdtAcquisto;
  // The "Costi" choice travels in the field named Totali; the "Quantità" choice has its own field
  // below.
  d.Totali = dati.Costi;
  d.Differita = false;
  d.Annulla = false;
  d.Pnota = true;
  d.Quantita = dati.Quantita;
  d.NuovoCliente = dati.Nuovo;
  d.Citta = dati.Citta;
  d.Zona = dati.Zona;
  d.Cap = dati.Cap;
  d.Prov = dati.Prov;
  d.CodCli3 = dati.Categoria3;
  d.CodCli2 = dati.Categoria2;
  d.CodCli1 = dati.Categoria1;
  d.Anno = dati.Data.year();
  d.Mese = dati.Data.month();
  d.Giorno = dati.Data.day();
  d.TipoMov = TipoMovimentoCaricoManuale;

  // The articles and the journal move together or not at all: a failure undoes the act, and
  // the rows and the number stay for a later try.
  bool registrato = false;
  {
    // An update that succeeds but cannot be concluded still counts as failed. The block also ends
    // the act's life before any message is shown or log line written.
    AttoUnico atto(QStringLiteral("Carico merce N. ") + numeroTesto);
    if (AggiornaGiacenzeDocumento(righe.Testa, d))
      registrato = atto.Concludi();
    else
      atto.Annulla();
  }
  if (!registrato) {
    const QString t = QStringLiteral("del Magazzino [Carico: ") + dati.Riferimento +
                      QStringLiteral(" N=") + dati.NumeroCampo + QLatin1Char(']');
    MostraErrore(QStringLiteral("§§§ Nell'aggiornamento ") + t +
                 QStringLiteral(" Esegui successivamente l'aggiornamento"));
    ScriviLog(TipoLogCarico,
              QStringLiteral("§§§ Errore nell'aggiornamento ") + t + NotaPrimaNota(primo),
              CodiceLogErroreCarico);
    return EsitoCarico::Fallito;
  }

  // The converted values are dropped: the call serves just to warn about a total that is not a
  // number. The load is already posted, so a warning does not change the outcome.
  for (const QString* totale : {&dati.Imponibile, &dati.Iva, &dati.Totale})
    if (!totale->trimmed().isEmpty()) ConvertiRealeAvvisa(*totale, CodFormatoImporti);
  ScriviLog(TipoLogCarico,
            caption + QStringLiteral(" n.") + numeroTesto + QLatin1Char(' ') + QLatin1Char('"') +
                dati.Riferimento + QLatin1Char('"') + NotaPrimaNota(primo),
            CodiceLogCarico);
  // Counts on from the typed field, not from the full number text: field "12" gives 13 whatever
  // the workstation or user. A failed load returns earlier and keeps its number.
  CaricoUltimoNumero = ConvertiIntero(dati.NumeroCampo) + 1;
  // Kept at once (a failure is reported by the save; the load stays posted).
  SalvaValoreUltima(CaricoUltimoNumero);
  AvvisoRegPrimaNota(primo);
  return EsitoCarico::Registrato;
}

QStringList RigheFileProduzioneCarico(const RigheCarico& righe, const QString& numeroCampo,
                                      const QDate& data) {
  using namespace colcarico;
  QStringList linee;
  int n = 0;
  // n ends as the last used row. Blank rows after it give no lines, but a blank row between used
  // ones still takes its full record.
  for (int r = 1; r <= static_cast<int>(righe.size()); ++r)
    if (righe[static_cast<std::size_t>(r - 1)].Usata()) n = r;
  auto linea = [&linee](const QString& t) { linee << PulisciControlli(t).trimmed(); };
  for (int r = 1; r <= n; ++r) {
    const RigaCarico& riga = righe[static_cast<std::size_t>(r - 1)];
    linea(riga[Codice]);
    linea(riga[Descrizione]);
    // The production takes out what the load brings in: the quantity's sign inverted.
    QString q = PulisciControlli(riga[Quantita]).trimmed();
    // The sign is changed in the text, so the digits stay as shown: "5" becomes "-5", "-5" becomes
    // "5", and a blank quantity stays blank.
    if (!q.isEmpty()) q = q.startsWith(QLatin1Char('-')) ? q.mid(1) : QLatin1Char('-') + q;
    linee << q;
    linea(riga[Um]);
    linea(numeroCampo + QLatin1Char('/') + AnnoInTesto(data.year()));
    // The additional columns (13-24) come before the categories (9-12), the reverse of their
    // logical order. With the 5 lines above and the empty one below, the record is 5 + 12 + 4 + 1
    // = 22 lines, so adding or moving a line shifts what a reader finds by position.
    for (int i = 0; i < 12; ++i) linea(riga[PrimaAggiuntiva + i]);
    for (int i = 0; i < 4; ++i) linea(riga[PrimaCategoria + i]);
    linee << QString();
  }
  return linee;
}

}  // namespace qo
