/*
 * Goes through a range of document numbers of one type, year and series, either checking the
 * documents or rewriting their data. Both loops read each number through the same filter, which
 * passes over documents that are absent, marked or closed to the user. The check collects its
 * findings in an error file and shows it; the update changes each document in memory, saves it and
 * counts the changed ones. The update relies on shared archives and on parameters loaded before
 * its loop. The remaining functions supply defaults, wording, help pages and an access test for
 * these operations.
 */
#include "document_cancel/batch_maintenance.h"

#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "printing/text/result_viewer_window.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"

#include <QDateTime>

#include <optional>

namespace qo {

namespace {

std::optional<Documento> DocumentoPresente(const Documento& archivio, int n) {
  std::optional<Documento> d =
      LeggiDocumento(archivio.Tipo, archivio.Anno, archivio.Bollettario, n);
  // The order matters: d is tested before it is dereferenced. A record that carries another
  // number, or the mark 'A' in its key or its header, is treated as absent.
  if (!d || d->Numero != n || d->Chiave.STATO1 == 'A' || d->Testata.Stato2 == 'A')
    return std::nullopt;
  // A document the user may not access is passed over silently, so neither loop reports or counts
  // it.
  if (!AccessoDocumento(d->Testata.REC)) return std::nullopt;
  return d;
}

// Separates the types tied to the customer archive (1 to 4) from the others, which use the
// supplier archive.
bool TipoVendita(int tipo) {
  return tipo >= 1 && tipo <= 4;
}

// The store of a type, year and series; its number (the first of the range) names it in the
// log.
Documento ArchivioManutenzione(int tipo, int anno, int serie, int primo) {
  Documento archivio;
  archivio.Tipo = tipo;
  archivio.Anno = anno;
  archivio.Bollettario = serie;
  // The same lower limit as in the loops, so the log names the number where the work really
  // starts: a first number of -5 gives 1.
  archivio.Numero = std::max(1, primo);
  return archivio;
}

// Works in two steps: the whole text of the element is read first, then the numbered field is
// taken out of it.
QString TestoCampoElemento(RecArchivio* archivio, const ELEM* e, int numero) {
  REC_254 testo;
  LeggiTestoElemento(archivio, e, testo);
  return LeggiCampoNum(archivio, testo, numero);
}

}  // namespace

// Types 1 and 2 get all three checks, 3 the number and the date, 4 and 7 the date only, 5 and 6
// none.
ControlliDocumenti ControlliPredefiniti(int tipo) {
  ControlliDocumenti c;
  c.PartitaIva = tipo == 1 || tipo == 2;
  c.Numero = tipo >= 1 && tipo <= 3;
  c.Data = (tipo >= 1 && tipo <= 4) || tipo == 7;
  return c;
}

// Modes other than 0 and 3 count as updates, the same split as in PaginaHelpCancellaDocumenti.
QString ParolaLavoro(int modo) {
  if (modo == 0) return QStringLiteral("cancellazioni");
  if (modo == 3) return QStringLiteral("controlli");
  return QStringLiteral("aggiornamenti");
}

QString PaginaHelpCancellaDocumenti(int modo, int tipo) {
  static const char* const cancella[7] = {
      "vendite\\cancella_fatture.html",     "vendite\\cancella_ddt.html",
      "vendite\\cancella_ordine.html",      "vendite\\cancella_preventivo.html",
      "acquisti\\cancella_fat_ac.html",     "acquisti\\cancella_ddt_ac.html",
      "acquisti\\cancella_ordine_forn.html"};
  static const char* const controlla[7] = {
      "vendite\\controllo_fatture.html",     "vendite\\controllo_ddt.html",
      "vendite\\controllo_ordini.html",      "vendite\\controllo_preventivi.html",
      "acquisti\\controllo_fatture_fo.html", "acquisti\\controllo_ddt_fo.html",
      "acquisti\\controllo_ordini_fo.html"};
  static const char* const aggiorna[4] = {
      "vendite\\agg_dom_dati_an_fat.html", "vendite\\aggiorna_domande_ddt.html",
      "vendite\\aggiorna_domande_ord.html", "vendite\\aggiorna_domande_prev.html"};
  // Must come before the tables are read, as they are indexed by tipo - 1: mode 0 with type 5
  // takes cancella[4], the purchase invoice page.
  if (tipo < 1 || tipo > 7) return QString();
  if (modo == 0) return QString::fromLatin1(cancella[tipo - 1]);
  if (modo == 3) return QString::fromLatin1(controlla[tipo - 1]);
  // The update table has four entries only, for the sales types; types 5 to 7 share one page.
  return tipo <= 4 ? QString::fromLatin1(aggiorna[tipo - 1])
                   : QStringLiteral("acquisti\\aggiorna_domande_doc_acq.html");
}

bool AccessoOperazioniGlobali() {
  // Refusal needs both conditions: access control switched on and "DOC" among the user's partial
  // accesses. The error is raised here, so a caller only has to stop on false.
  if (!ControlloAccessiAttivo() || !AccessiParzialiUtente().contains(QStringLiteral("DOC")))
    return true;
  ErroreTradotto(QStringLiteral("Accesso non autorizzato"));
  return false;
}

// Returns the number of errors, not of faulty documents: one document can add up to three.
int ControllaDocumenti(int tipo, int anno, int serie, int primo, int ultimo,
                       const ControlliDocumenti& c) {
  const Documento archivio = ArchivioManutenzione(tipo, anno, serie, primo);
  // Lines are added to this file one by one, so the previous run's file is removed first;
  // otherwise old errors would be shown with the new ones.
  CancellaFileSeEsiste(PercorsoErrArch());
  QStringList scelti;
  if (c.PartitaIva) scelti << QStringLiteral("Partita IVA");
  if (c.Numero) scelti << QStringLiteral("N. doc.");
  if (c.Data) scelti << QStringLiteral("Data doc.");
  LogErrArch(AdessoPc().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
             QStringLiteral(" - Controllo ") + TitoloArchivioDoc(tipo) + QStringLiteral(" anno ") +
             QString::number(anno) + QStringLiteral(" bollettario ") + LetteraBollettario(serie) +
             QStringLiteral(" (") + scelti.join(QStringLiteral(", ")) + QLatin1Char(')'));
  const QString parola = (tipo == 1 || tipo == 5)   ? QStringLiteral("Fattura")
                         : (tipo == 2 || tipo == 6) ? QStringLiteral("DdT")
                         : (tipo == 3 || tipo == 7) ? QStringLiteral("Ordine")
                                                    : QStringLiteral("Preventivo");
  int errori = 0;
  // Logging and counting go together here, so that the total at the end agrees with the lines in
  // the file.
  const auto errore = [&](const QString& testo) {
    LogErrArch(testo);
    ++errori;
  };
  int chiavePrecedente = 0;
  QString dataPrecedente;
  for (int n = std::max(1, primo); n <= ultimo; ++n) {
    const std::optional<Documento> d = DocumentoPresente(archivio, n);
    if (!d) continue;
    const Rec_TestFatt2v& t = d->Testata.REC;
    // A negative party index is reported as a document that does not exist. The other checks are
    // skipped, and its date does not become the one the next document is compared with.
    if (d->Chiave.REC.NOMECLIFATT < 0) {
      errore(QStringLiteral("Il documento N. ") + QString::number(n) +
             QStringLiteral(" è inesistente"));
      continue;
    }
    // Reported only when both are blank: either the VAT number or the tax code is enough.
    if (c.PartitaIva && TestoVuoto(t.PartitaIva) && TestoVuoto(t.CodiceFisc))
      errore(QStringLiteral("Il Cliente ") + NomeIntestatarioDoc(t) +
             QStringLiteral(" è senza Partita IVA e Codice Fiscale nel doc. ") +
             QString::number(n));
    if (c.Numero && n != t.NUM_FATT)
      errore(QStringLiteral("Il documento N. ") + QString::number(n) +
             QStringLiteral(" ha il numero ") + parola +
             QStringLiteral(" non corrispondente (N. ") + parola + QStringLiteral(" = ") +
             QString::number(t.NUM_FATT) + QLatin1Char(')'));
    // Weights that keep date order in one number: days stay below 35, and days plus months reach
    // at most 31 + 420 = 451, below 500. So 31/01/2024 gives 1012066 and 01/02/2024 gives 1012071.
    // It serves for comparison only; differences are not days.
    const int chiave = t.DGG + t.DMM * 35 + t.DAA * 500;
    const QString data = QString::asprintf("%02d/%02d/%04d", t.DGG, t.DMM, t.DAA);
    // Equal dates pass. The previous key starts at 0, so the first document found has nothing to
    // fail against.
    if (c.Data && chiave < chiavePrecedente)
      errore(QStringLiteral("Il documento N. ") + QString::number(n) +
             QStringLiteral(" ha la data non in successione (doc. ") + QString::number(n - 1) +
             QLatin1Char(' ') + dataPrecedente + QStringLiteral("   doc. ") + QString::number(n) +
             QLatin1Char(' ') + data + QLatin1Char(')'));
    // Updated after an error too: each document is compared with the one found before it, not with
    // the latest date so far. 10/03, 05/02, 06/02 in one year give one error, not two.
    chiavePrecedente = chiave;
    dataPrecedente = data;
  }
  if (errori == 0) {
    MostraTesto(QStringLiteral("Fine controllo documenti. Nessun errore trovato."));
    return 0;
  }
  const QString esito = errori == 1 ? QStringLiteral("Trovato un solo errore")
                                    : QStringLiteral("Trovati ") + QString::number(errori) +
                                          QStringLiteral(" errori");
  // Written before the viewer opens, so that the total closes the list the user sees.
  LogErrArch(esito);
  VisualizzaTesto(QStringLiteral("Controllo documenti, elenco errori trovati."), PercorsoErrArch(),
                  false, false, false, false, true);
  // Reached only when errors were found; a run without errors leaves no line in the general log.
  ScriviLog(2,
            QStringLiteral("Controllo documenti, ") + esito + QStringLiteral(" (") +
                TitoloArchivioDoc(tipo) + QStringLiteral(") ") + TracciaDocCorrente(archivio),
            28);
  return errori;
}

// The value of scelta picks the work: 0 takes the codes again from the party and article archives,
// 1 copies the current names of the additional data, anything else replaces cerca with sostituisci
// in the answers. Returns how many documents were changed and saved.
int AggiornaDocumenti(int tipo, int anno, int serie, int primo, int ultimo, int scelta,
                      const QString& cerca, const QString& sostituisci) {
  const Documento archivio = ArchivioManutenzione(tipo, anno, serie, primo);
  // The additional data's names come from the parameters of the type and series.
  CaricaParamDoc(tipo, serie, NomeFileSysDoc(tipo, serie));
  const bool vendite = TipoVendita(tipo);
  RecArchivio* parti = vendite ? ArchivioClienti : ArchivioFornitori;
  int aggiornati = 0;
  for (int n = std::max(1, primo); n <= ultimo; ++n) {
    std::optional<Documento> letto = DocumentoPresente(archivio, n);
    if (!letto) continue;
    Documento& d = *letto;
    Rec_TestFatt2v& t = d.Testata.REC;
    bool cambiato = false;
    // Two separate flags: salva decides the writing, cambiato only the count. With choices 1 and 2
    // each document found is written, even if its texts stay the same.
    bool salva = scelta != 0;
    if (scelta == 0) {
      // Without an open party archive or a valid party index there is nothing to copy from, and
      // the document is left unwritten.
      if (parti == nullptr || parti->PE == nullptr || d.Chiave.REC.NOMECLIFATT < 0) continue;
      // Has to run before PElemtr is read, since the fields below come from the element this
      // search leaves there.
      CercaAnagraficaDoc(d, parti, d.Chiave.REC.NOMECLIFATT, false);
      const ELEM* e = parti->PElemtr;
      if (e == nullptr) continue;
      // The three codes sit in consecutive fields: 22 to 24 for customers, 38 to 40 for suppliers.
      const int primoCampo = vendite ? 22 : 38;
      t.CodCli1 = ConvertiIntero(TestoCampoElemento(parti, e, primoCampo));
      t.CodCli2 = ConvertiIntero(TestoCampoElemento(parti, e, primoCampo + 1));
      t.CodCli3 = ConvertiIntero(TestoCampoElemento(parti, e, primoCampo + 2));
      const QString campo15 = TestoCampoElemento(parti, e, 15).trimmed();
      // True when field 15 is blank or repeats field 12, both compared without outer spaces.
      t.NuovoCli = campo15.isEmpty() || campo15 == TestoCampoElemento(parti, e, 12).trimmed();
      for (ARTC* r = d.Righe.Testa; r != nullptr; r = r->Pasucc) {
        const ELEM* a = ArticoloDellaRiga(r);
        // A line whose article is not found keeps the codes it had, and the remaining lines are
        // still handled.
        if (a == nullptr) continue;
        r->REC.CodProd0 = ConvertiIntero(TestoCampoElemento(ArchivioArticoli, a, 16));
        r->REC.CodProd1 = ConvertiIntero(TestoCampoElemento(ArchivioArticoli, a, 17));
        r->REC.CodProd2 = ConvertiIntero(TestoCampoElemento(ArchivioArticoli, a, 18));
        r->REC.CodProd3 = ConvertiIntero(TestoCampoElemento(ArchivioArticoli, a, 19));
      }
      // Set without comparing old and new codes, so with choice 0 each saved document counts as
      // updated.
      cambiato = true;
      salva = true;
    } else if (scelta == 1) {
      // The entries run from 1 to 33; index 0 is left untouched, here and in the answers below.
      for (int k = 1; k <= 33; ++k) {
        if (t.DOMANDE3[k] != NomeDatoAggiuntivo[k]) cambiato = true;
        t.DOMANDE3[k] = NomeDatoAggiuntivo[k];
      }
    } else {
      for (int k = 1; k <= 33; ++k) {
        const QString nuova = SostituisciTutto(t.RISPOSTE3[k], cerca, sostituisci);
        if (nuova != t.RISPOSTE3[k]) cambiato = true;
        t.RISPOSTE3[k] = nuova;
      }
    }
    if (!salva) continue;
    // A failed save is reported and left out of the count, and the loop goes on with the next
    // number.
    if (!ScriviDocumento(d, false, true)) {
      MostraErrore(QStringLiteral("Il documento ") + QString::number(n) +
                   QStringLiteral(" non è stato salvato"));
      continue;
    }
    if (cambiato) ++aggiornati;
  }
  // Documents that were read but had nothing to change also lead here, and no line goes to the
  // general log.
  if (aggiornati == 0) {
    Avvisa(QStringLiteral("Nessun documento trovato"));
    return 0;
  }
  const QString testo = QStringLiteral("Fine Aggiornamento dati. Aggiornati N. ") +
                        QString::number(aggiornati) + QStringLiteral(" doc.");
  MostraTesto(testo);
  ScriviLog(2,
            testo + QStringLiteral(" (") + TitoloArchivioDoc(tipo) + QStringLiteral(") ") +
                TracciaDocCorrente(archivio),
            28);
  return aggiornati;
}

}  // namespace qo
