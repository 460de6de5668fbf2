/*
 * Exports the selected documents of one type to files: EsportaDocumenti walks the number range,
 * reads and filters each document and hands it to the writer of the chosen format. The writers sit
 * in one shared table of functions that ScrittoriEsportazione returns by reference, so a replaced
 * entry stays in force until RipristinaScrittoriEsportazione. The globals ElencoNumeriDoc and
 * UltimoNumeroElenco gather the numbers for the closing message; a run clears them at its start
 * and puts them back after a failed write, so two runs must not overlap.
 */
#include "document_output/document_export.h"

#include "document_output/batch_output.h"
#include "document_output/export_parameters.h"
#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/exports/accounting_export.h"
#include "documents/store/exports/xml_export.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "einvoice/export_lists.h"
#include "einvoice/import/other_readers.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/placeholder.h"
#include "printing/exchange_services.h"
#include "registry/archive/archive_context.h"

#include <algorithm>
#include <optional>

namespace qo {

namespace {

// The EDI entry asks ServiziScambioDati() at every call, not when the table is built.
ScrittoriEsportazioneDoc ScrittoriEsportazionePropri() {
  ScrittoriEsportazioneDoc s;
  s.Proprio = [](const Documento& doc, const RecArchivio* anagrafica, const QString& file) {
    return ScriviListaDoc(doc, anagrafica, file);
  };
  s.Xml = [](const Documento& doc, const RecArchivio* anagrafica, const QString& file, int modo) {
    return EsportaDocumentoXml(doc, anagrafica, file, modo);
  };
  s.Traf2000 = [](Documento& doc, const RecArchivio* anagrafica, const QString& file, bool accoda) {
    return EsportaDocumentoTraf2000(doc, anagrafica, file, accoda);
  };
  s.Csv = [](const Documento& doc, const QString& file, bool& istruzioni) {
    return EsportaDocumentoCsv(doc, file, istruzioni);
  };
  s.Edi = [](const Documento& doc, bool silenzioso, int tipoMessaggio) {
    return ServiziScambioDati().EsportaDocumentoEdi(doc, silenzioso, tipoMessaggio);
  };
  s.Contabile = [](const Documento& doc, const RecArchivio* anagrafica,
                   const QString& fileDocumenti, const QString& fileAnagrafiche, bool accoda,
                   int progressivo) {
    return EsportaDocumentoContabile(doc, anagrafica, fileDocumenti, fileAnagrafiche, accoda,
                                     progressivo);
  };
  s.CaricaListe = [](int tipo) { return CaricaListeExport(tipo); };
  return s;
}

// The processed-numbers list as it stands, to put back when a writer failed after adding to
// it (a document not written is not reported as exported).
struct EspDocElencoSalvato {
  // The members copy the globals at construction, so the object must exist before the writer is
  // called; nothing is put back unless Ripristina is called.
  QString elenco = ElencoNumeriDoc;
  int ultimo = UltimoNumeroElenco;
  void Ripristina() const {
    ElencoNumeriDoc = elenco;
    UltimoNumeroElenco = ultimo;
  }
};

QString EspDocNumeriTesto(const QList<int>& numeri) {
  QStringList testi;
  for (const int n : numeri) testi << InteroInTesto(n);
  return testi.join(QLatin1Char(' '));
}

// The folder the format writes into, made when missing; empty for the EDI formats (their
// writer names its files).
QString EspDocCartellaFormato(int formato) {
  // Both ends of the range count as EDI. The empty result also makes EsportaDocumenti skip the
  // creation of a folder.
  if (formato >= FormatoEsportaEdiPrimo && formato <= FormatoEsportaEdiUltimo) return QString();
  return formato == FormatoEsportaCsv ? CartellaEsportazioneDocumenti() : CartellaScambio();
}

}  // namespace

ScrittoriEsportazioneDoc& ScrittoriEsportazione() {
  // Built at the first call and then kept, so a change made through the reference is seen by every
  // later export.
  static ScrittoriEsportazioneDoc scrittori = ScrittoriEsportazionePropri();
  return scrittori;
}

void RipristinaScrittoriEsportazione() {
  // Assigns into the same object, so references taken earlier stay valid.
  ScrittoriEsportazione() = ScrittoriEsportazionePropri();
}

QStringList VociFormatoEsportazione() {
  // The position of an entry is the format number that FormatoEsportazione returns, so the order
  // must stay in step with the FormatoEsporta constants.
  return {QStringLiteral("Tovk"),
          QStringLiteral("xml (Danea)"),
          QStringLiteral("txt"),
          QStringLiteral("csv"),
          QStringLiteral("EDI-Invoic (Fat)"),
          QStringLiteral("EDI-Desadv (DdT)"),
          QStringLiteral("EDI-Orders (Ordini)"),
          QStringLiteral("txt (Datev)")};
}

int FormatoEsportazione(const QString& voce) {
  // The whole text must match, upper and lower case included: "csv" gives 3, while "CSV" gives -1
  // and so 0, the same as "Tovk".
  const int i = static_cast<int>(VociFormatoEsportazione().indexOf(voce));
  return i < 0 ? 0 : i;
}

EsitoEsportazioneDoc EsportaDocumenti(const DatiUscitaDoc& d, int formato, bool silenzioso,
                                      bool istruzioniCsv) {
  EsitoEsportazioneDoc esito;
  int primo = 0, ultimo = 0;
  // A true result ends the run here with an empty outcome, no message and the number list
  // untouched.
  if (ScegliDocumenti(d, primo, ultimo)) return esito;
  // Numbers outside the known formats fall back to the first one, so the default branch of the
  // switch below does not receive them.
  if (formato < FormatoEsportaProprio || formato > FormatoEsportaDatev)
    formato = FormatoEsportaProprio;

  // The type's parameters as stored (the writers read them), and the counterparts' registry.
  CaricaParamDoc(d.Tipo, d.Bollettario, NomeFileSysDoc(d.Tipo, d.Bollettario));
  const RecArchivio* anagrafica = DocDiVendita(d.Tipo) ? ArchivioClienti : ArchivioFornitori;
  ScrittoriEsportazioneDoc& scrittori = ScrittoriEsportazione();
  if (formato == FormatoEsportaTxt || formato == FormatoEsportaDatev) scrittori.CaricaListe(d.Tipo);

  // One document: "un solo documento" without a filter; otherwise several documents share
  // one file in the formats that gather them.
  const bool unoSolo = d.UnSoloDocumento && !FiltroUscitaAttivo(d);
  // A period left over in a hidden choice must not get into the name of a shared file.
  const int periodo = d.PeriodoVisibile ? d.Periodo : 0;
  bool avanti = true;
  // Counts the documents written, and the writer gets this plus 1, so a failure uses up no number:
  // if the second of three documents fails, the three calls pass 1, 2 and 2.
  int progressivoAnagrafiche = 0;
  int volte = 0;  // 0 before the first document of a shared file, then 1, then 2
  QString percorso;
  ElencoNumeriDoc.clear();
  UltimoNumeroElenco = -3;
  // A copy, because the document read in a pass of the loop is gone when that pass ends.
  std::optional<Documento> ultimoScritto;  // the last document written into a shared file

  const QString cartella = EspDocCartellaFormato(formato);
  bool cartellaPronta = false;

  for (int n = std::max(1, primo); n <= ultimo && avanti; ++n) {
    // Tested before the document is read, so numbers left out of the selection cost no reading.
    if (!NumeroNellElenco(d, n)) continue;
    std::optional<Documento> letto = LeggiDocumento(d.Tipo, d.Anno, d.Bollettario, n);
    // A free or cancelled number holds no document to export.
    if (!letto || letto->Chiave.STATO1 != 'N') continue;
    Documento& doc = *letto;
    const Rec_TestFatt2v& t = doc.Testata.REC;
    // Documents skipped here count neither as exported nor as failed, and the closing message does
    // not mention them.
    if (t.NOMECLIFATT < 0 || !DocumentoNelPeriodo(d, t) || !AccessoDocumento(t)) continue;

    // The folder is made only when the first document gets through the filters, so a selection
    // without any leaves no empty folder behind.
    if (!cartella.isEmpty() && !cartellaPronta) {
      if (!CreaCartellaSeManca(cartella)) {
        MostraErrore(QStringLiteral("La cartella ") + cartella +
                     QStringLiteral(" non può essere creata"));
        return esito;
      }
      cartellaPronta = true;
    }

    // Taken before the switch, because the EDI branch also compares the globals with it to learn
    // whether a number was added.
    const EspDocElencoSalvato elencoPrima;
    bool scritto = false;
    switch (formato) {
      case FormatoEsportaProprio:
        scritto = scrittori.Proprio(
            doc, anagrafica,
            PercorsoInCartella(
                cartella, NomeFileDocumento(doc, 0) + QLatin1Char('.') + SiglaExportDoc(d.Tipo)));
        break;
      case FormatoEsportaXml: {
        int modo = XmlDocumentoCompleto;
        if (unoSolo) {
          percorso =
              PercorsoInCartella(cartella, NomeFileDocumento(doc, 0) + QStringLiteral(".xml"));
        } else {
          // The shared name is worked out once, on the first document tried, and kept for the run
          // even if writing that document fails.
          if (percorso.isEmpty())
            percorso = PercorsoInCartella(
                cartella,
                TitoloPeriodo(doc, QString::number(primo), QString::number(ultimo), periodo) +
                    QStringLiteral(".xml"));
          // A file is begun by the first document written into it.
          modo = volte == 0 ? XmlPrimoDocumento : XmlDocumentoSeguente;
        }
        scritto = scrittori.Xml(doc, anagrafica, percorso, modo);
        // The count moves only after a success. If documents 3, 4 and 5 are selected and 3 fails,
        // 4 is again written as the first one and 5 as a following one.
        if (scritto && !unoSolo) volte = modo == XmlPrimoDocumento ? 1 : 2;
        break;
      }
      case FormatoEsportaTxt: {
        percorso = PercorsoInCartella(cartella, QStringLiteral("TRAF2000.txt"));
        // The first document written makes the file anew, the others are appended.
        const bool accoda = !unoSolo && volte >= 1;
        scritto = scrittori.Traf2000(doc, anagrafica, percorso, accoda);
        if (scritto && !unoSolo) volte = accoda ? 2 : 1;
        break;
      }
      case FormatoEsportaCsv:
        // One file for each document, even in a run of several. The writer takes istruzioniCsv by
        // reference, so a change it makes holds for the following documents of this run but does
        // not reach the caller.
        scritto = scrittori.Csv(
            doc, PercorsoConEstensione(cartella, NomeFileDocumento(doc, 0), QStringLiteral("csv")),
            istruzioniCsv);
        break;
      case FormatoEsportaDatev: {
        QString nome;
        if (unoSolo) {
          nome = NomeFileDocumento(doc, 0) + QStringLiteral(".txt");
          percorso = nome;
        } else if (percorso.isEmpty()) {
          // Here percorso holds a bare file name, unlike in the other formats, because the same
          // name serves twice: "X.txt" for the documents and "Anagraf_X.txt" for the registry
          // data.
          percorso = TitoloPeriodo(doc, QString::number(primo), QString::number(ultimo), periodo) +
                     QStringLiteral(".txt");
        }
        nome = percorso;
        const bool accoda = !unoSolo && volte >= 1;
        scritto =
            scrittori.Contabile(doc, anagrafica, PercorsoInCartella(cartella, nome),
                                PercorsoInCartella(cartella, QStringLiteral("Anagraf_") + nome),
                                accoda, progressivoAnagrafiche + 1);
        if (scritto) {
          ++progressivoAnagrafiche;
          if (!unoSolo) volte = accoda ? 2 : 1;
        }
        break;
      }
      default:  // the EDI messages
        // The returned value says whether to go on with the run, not whether this document was
        // written. The message type counts from 0 at the first EDI format.
        avanti = scrittori.Edi(doc, silenzioso, formato - FormatoEsportaEdiPrimo);
        // The EDI writer reports its own outcome and adds the number when it wrote.
        scritto = ElencoNumeriDoc != elencoPrima.elenco || UltimoNumeroElenco != elencoPrima.ultimo;
        if (scritto) esito.Esportati << n;
        // Skips the common bookkeeping below, so an EDI document that was not written is not added
        // to Falliti.
        continue;
    }
    if (scritto) {
      esito.Esportati << n;
      if (formato == FormatoEsportaXml) ultimoScritto = doc;
    } else {
      elencoPrima.Ripristina();
      esito.Falliti << n;
    }
  }

  // The shared XML file is closed once something was written into it; a file that cannot be
  // closed is incomplete, so none of its documents counts as exported.
  if (formato == FormatoEsportaXml && !unoSolo && volte >= 1 && ultimoScritto) {
    if (!scrittori.Xml(*ultimoScritto, anagrafica, percorso, XmlFineFile)) {
      // Falliti may already hold numbers, hence the sort: with 2 failed and 1 and 3 written, the
      // joined list 2, 1, 3 becomes 1, 2, 3.
      esito.Falliti << esito.Esportati;
      std::sort(esito.Falliti.begin(), esito.Falliti.end());
      esito.Esportati.clear();
      ElencoNumeriDoc.clear();
    }
  }

  if (!avanti) {
    // An interrupted run shows no summary, but Esportati keeps the numbers written before the
    // stop.
    esito.Interrotta = true;
    return esito;
  }
  QString messaggio;
  if (!esito.Esportati.isEmpty() && !ElencoNumeriDoc.isEmpty()) {
    // The list's closing call adds the last number after the dots of a long list.
    Documento ultimoDoc;
    // The loop appends in ascending order, so the last entry is the highest number exported.
    ultimoDoc.Numero = esito.Esportati.back();
    AccodaNumeroElenco(ultimoDoc, true);
    if (unoSolo)
      messaggio =
          QStringLiteral("Il documento ") + ElencoNumeriDoc + QStringLiteral(" è stato esportato");
    else
      messaggio = QStringLiteral("I documenti \"") + ElencoNumeriDoc +
                  QStringLiteral("\" sono stati esportati");
  }
  if (!esito.Falliti.isEmpty()) {
    const QString fallito =
        esito.Falliti.size() == 1
            ? QStringLiteral("Il documento ") + EspDocNumeriTesto(esito.Falliti) +
                  QStringLiteral(" non è stato esportato: il file non è stato scritto")
            : QStringLiteral("I documenti \"") + EspDocNumeriTesto(esito.Falliti) +
                  QStringLiteral("\" non sono stati esportati: i file non sono stati scritti");
    // Successes and failures go into one error message, the successes on the first line.
    messaggio = messaggio.isEmpty() ? fallito : messaggio + QLatin1Char('\n') + fallito;
    esito.Messaggio = messaggio;
    MostraErrore(messaggio);
    return esito;
  }
  // Still empty when no document got through the filters; the run then ends without a word. The
  // parameter silenzioso reaches only the EDI writer and does not hold back this summary.
  if (!messaggio.isEmpty()) {
    esito.Messaggio = messaggio;
    MostraTesto(messaggio);
  }
  return esito;
}

// Unlike EspDocCartellaFormato, this names a folder for the EDI formats too, the output folder;
// the other formats get the same answer from both.
QString CartellaEsportazioneFormato(int formato) {
  if (formato == FormatoEsportaCsv) return CartellaEsportazioneDocumenti();
  if (formato >= FormatoEsportaEdiPrimo && formato <= FormatoEsportaEdiUltimo)
    return CartellaUscitaDocumenti();
  return CartellaScambio();
}

}  // namespace qo
