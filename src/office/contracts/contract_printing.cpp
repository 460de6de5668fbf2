/*
 * Turns the contract held by the contracts window into printed pages, previews and PDF files. The
 * record goes out by two routes: its fields are published as rows in the print engine's shared
 * table, and a quote document is built from it for the layout to print. The print, preview and PDF
 * buttons publish first and then print, because the page printing itself does not publish. Much of
 * the hand-over to the engine is through globals, such as the prefix switch, the PDF name and the
 * preview picture, so the order of the steps matters. Layout choices are read from the window as a
 * copy, changed there and shown back.
 */
#include "office/contracts/contract_printing.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "office/contracts/contract_window.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "printing/custom_data.h"
#include "printing/engine/document_print.h"
#include "printing/layout/document_layout.h"
#include "printing/layout/document_layout_file.h"
#include "printing/layout_services.h"
#include "printing/preview/page_preview.h"
#include "printing/preview/page_preview_window.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/file_helpers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace qo {

bool TabellaChiaviContrattoScritta = false;

namespace {

// Positions of the labels in the labels table (0-based), as the publication names them.
enum StpEtichetta {
  // The values are indexes into Etichette, and some loops add an offset to them: StpOperatore + i
  // covers 1 to 6 and StpPassaporto + i covers 17 to 20. Renumbering an entry would pair values
  // with the wrong captions.
  StpTitolo = 0,
  StpOperatore = 1,  // 1..6: Operatore .. PraticaN
  StpDataRif = 7,
  StpDataConferma = 8,
  StpPropone = 9,
  StpDenominazione = 10,
  StpCatalogo = 11,
  StpPagina = 12,
  StpItinerario = 13,
  StpDurata = 14,
  StpNotti = 15,
  StpRichieste = 16,
  StpPassaporto = 17,  // 17..20: the four documents
  StpVaccinazione = 20,
  StpDal = 21,
  StpAl = 22,
};

// The holders' keys and prefixes, in the order of the DatiCliente fields.
struct StpCampoCliente {
  const char* chiave;     // after "C<n>-"
  const char* prefisso1;  // holder 1
  const char* prefissoN;  // holders 2 to 4
};
// The entry at index i describes the field returned by DatiCliente::Campo(i), so both must keep
// the same order. The texts are read with fromUtf8 because of keys such as "Città".
constexpr StpCampoCliente StpCampiCliente[NumCampiCliente] = {
    {"Nome Referente", "Referente:", "Nome:"},
    {"Indirizzo", "-", "-"},
    {"Città", "-", "-"},
    {"Tel/mail", "Tel/mail", "Tel/mail"},
    {"Data di nascita", "nato", "nato"},
    {"Luogo di nascita", "a", "a"},
    {"Tipo doc./Nr", "-", "-"},
    {"Codice Fiscale", "CF", "CF"},
};

// A caption or title "[...]" (a hidden field) publishes an empty text.
QString StpSenzaNascosto(const QString& testo) {
  // Blanks around the hidden mark are ignored in the comparison, but any other text is returned
  // untrimmed.
  return testo.trimmed() == EtichettaNascosta ? QString() : testo;
}

// The layout file of a module name as typed: the extension "Pdp"; a bare name is looked for in
// the archives folder, else in the program's modules folder, never under the current folder.
QString StpFileModulo(const QString& nome) {
  // An empty name or an absolute path is returned here without a folder search; only relative
  // names go on.
  const QString file = CambiaEstensione(nome.trimmed(), EstensionePdp);
  if (file.isEmpty() || !QFileInfo(file).isRelative()) return file;
  const QString archivi = CartellaArchivi();
  if (!archivi.isEmpty() && platform::EsisteFile(archivi + u'/' + file))
    return archivi + u'/' + file;
  // The archives copy wins only when it exists. This fallback is not checked, so a layout found in
  // neither place still yields a path, and opening it is left to the print.
  return DirModuli.isEmpty() ? file : DirModuli + u'/' + file;
}

// The returnable-containers summary of the document engine would overwrite the published
// fields while a contract prints: it is kept off for the print.
class StpSenzaVuoti {
 public:
  // The earlier value is restored on any way out of the scope, early returns included. Copying is
  // deleted because a second object would write the saved value back at another moment.
  StpSenzaVuoti() : prima_(GestioneVuoti) { GestioneVuoti = false; }
  ~StpSenzaVuoti() { GestioneVuoti = prima_; }
  StpSenzaVuoti(const StpSenzaVuoti&) = delete;
  StpSenzaVuoti& operator=(const StpSenzaVuoti&) = delete;

 private:
  bool prima_;
};

// The print of a page on the document of the contract; the printer only for a printer print.
bool StpStampaDocumento(const Documento& doc, const QString& modulo, bool anteprima, bool pdf,
                        QPrinter* stampante) {
  // The guard needs a name: an unnamed temporary would end on this line and restore the switch
  // before the print starts.
  StpSenzaVuoti senzaVuoti;
  return StampaConModulo(doc, modulo, anteprima, pdf, 1, false, true, stampante);
}

// The document a page prints, from the window's contract; no customer or supplier is left
// current, as the contract's holders are its own fields and no registry's element.
Documento StpPreparaDocumento(const TFormProposte& finestra) {
  Documento doc = DocumentoContratto(finestra.LeggiDati());
  if (ArchivioClienti) ArchivioClienti->PElemtr = nullptr;
  if (ArchivioFornitori) ArchivioFornitori->PElemtr = nullptr;
  return doc;
}

}  // namespace

// --- Publication.

void PubblicaCampiContratto(const DatiContratto& d, const OpzioniPubblicazioneContratto& opz) {
  // The rows of an earlier publication are dropped first, since what follows only appends. A
  // layout refers to a field by its number, so a row added or removed in the middle shifts the
  // fields after it in existing layouts.
  AzzeraRigheEtichettaValore();
  PrefissoCampiStampa = opz.prefisso && !opz.duePagine;
  const auto cap = [&](int i) { return d.Etichette[std::size_t(i)]; };
  const QString rp = QStringLiteral("RP-"), pr = QStringLiteral("Pr-"), pg = QStringLiteral("Pg-");

  AggiungiRigaEtichettaNumero(0, QStringLiteral("RP-Protocollo N"), d.NumProtocollo);
  // Many keys are built from the captions, so a changed caption changes the key while the row
  // keeps its place.
  AggiungiRigaEtichettaData(rp + cap(StpDataRif), d.DataRif);
  // The order must match captions 1 to 6: i = 0 pairs Operatore with StpOperatore, i = 5 pairs
  // PraticaN with caption 6.
  const QString riferimento[] = {d.Operatore, d.Fornitori, d.ContattoFornitore,
                                 d.Telefono,  d.Cellulare, d.PraticaN};
  for (int i = 0; i < 6; ++i)
    AggiungiRigaEtichettaValore(riferimento[i], rp + cap(StpOperatore + i));
  AggiungiRigaEtichettaData(rp + cap(StpDataConferma), d.DataConferma);

  for (int n = 0; n < NumClientiContratto; ++n) {
    const DatiCliente& c = d.Clienti[std::size_t(n)];
    const QString radice = QStringLiteral("C") + QString::number(n + 1) + u'-';
    // Holder 1 always goes through the prefix routine; the others do so only when they have a
    // name, so an unused holder does not bring words such as "nato" or "CF" to the page. Both
    // branches add a row, which keeps the numbering the same however many holders are filled in.
    const bool conPrefisso = n == 0 || TestoNonVuoto(c.Nome);
    for (int i = 0; i < NumCampiCliente; ++i) {
      QString chiave = QString::fromUtf8(StpCampiCliente[i].chiave);
      // The first field's key differs by holder: "C1-Nome Referente" for holder 1, "C2-Cognome e
      // Nome" for holder 2.
      if (i == 0 && n > 0) chiave = QStringLiteral("Cognome e Nome");
      const QString prefisso =
          QString::fromUtf8(n == 0 ? StpCampiCliente[i].prefisso1 : StpCampiCliente[i].prefissoN);
      if (conPrefisso)
        AggiungiRigaEtichettaValorePrefisso(prefisso, c.Campo(i), radice + chiave);
      else
        AggiungiRigaEtichettaValore(c.Campo(i), radice + chiave);
    }
  }

  AggiungiRigaEtichettaValore(d.Propone, pr + cap(StpPropone));
  AggiungiRigaEtichettaValore(d.Denominazione, pr + cap(StpDenominazione));
  AggiungiRigaEtichettaValore(d.Catalogo, pr + cap(StpCatalogo));
  AggiungiRigaEtichettaValore(d.Pagina, pr + cap(StpPagina));
  AggiungiRigaEtichettaValore(d.Descrizione1, pr + cap(StpItinerario) + QStringLiteral(" 1"));
  AggiungiRigaEtichettaValore(d.Descrizione2, pr + cap(StpItinerario) + QStringLiteral(" 2"));
  AggiungiRigaEtichettaValore(d.DurataGiorni, pr + cap(StpDurata));
  AggiungiRigaEtichettaValore(d.Notti, pr + cap(StpNotti));
  // When the date control is not shown, an empty row takes the date's place, so the fields after
  // it keep their numbers.
  if (opz.dataDalVisibile)
    AggiungiRigaEtichettaData(pr + cap(StpDal), d.DataDal);
  else
    AggiungiRigaEtichettaValore(QString(), pr + cap(StpDal));
  AggiungiRigaEtichettaData(pr + cap(StpAl), d.DataAl);
  AggiungiRigaEtichettaValore(d.RichiesteParticolari, pr + cap(StpRichieste));

  // The columns are the outer loop: all data rows of column 0 go out before column 1 begins. Row 0
  // is not published as a value here; it supplies the key, so row 3 of a column titled "Info" gets
  // "Im3-Info".
  for (int c = 0; c < ColonneImporti; ++c)
    for (int r = 1; r < RigheImporti; ++r)
      AggiungiRigaEtichettaValore(
          d.Importi[std::size_t(r)][std::size_t(c)],
          QStringLiteral("Im") + QString::number(r) + u'-' + d.Importi[0][std::size_t(c)]);
  AggiungiRigaEtichettaValore(d.Totale, QStringLiteral("Im-Totale €"));
  AggiungiRigaEtichettaValore(d.ImportoFinanziato, QStringLiteral("Im-Importo da finanziare €"));
  AggiungiRigaEtichettaValore(d.TotaleDaPagare, QStringLiteral("Im-Tot. da pagare €"));

  for (int c = 0; c < ColonnePagamenti; ++c)
    for (int r = 1; r < RighePagamenti; ++r)
      AggiungiRigaEtichettaValore(
          d.Pagamenti[std::size_t(r)][std::size_t(c)],
          QStringLiteral("Pg") + QString::number(r) + u'-' + d.Pagamenti[0][std::size_t(c)]);
  AggiungiRigaEtichettaValore(d.TotaleAcconti, QStringLiteral("Pg-Totale €"));
  AggiungiRigaEtichettaValore(d.Restano, QStringLiteral("Pg-Restano €"));

  // Same order as captions 17 to 20, which the loop below reaches by offset.
  const bool documenti[] = {d.DocPassaporto, d.DocCartaIdentita, d.DocVisto, d.DocVaccinazione};
  for (int i = 0; i < 4; ++i) AggiungiRigaEtichettaFlag(documenti[i], pg + cap(StpPassaporto + i));
  AggiungiRigaEtichettaValore(d.DescrVaccinazione,
                              QStringLiteral("Pg-Descr.") + cap(StpVaccinazione));
  AggiungiRigaEtichettaValore(d.Email, QStringLiteral("Pg-Indirizzo E-mail"));

  // The captions and titles now go out as values too, so a layout can print the wording the window
  // uses. A hidden one still takes up its row, with an empty value and the bare key "Et-".
  const QString et = QStringLiteral("Et-");
  for (int i = 0; i < NumEtichetteContratto; ++i) {
    const QString t = StpSenzaNascosto(cap(i));
    AggiungiRigaEtichettaValore(t, et + t);
  }
  for (int c = 0; c < ColonneImporti; ++c) {
    const QString t = StpSenzaNascosto(d.Importi[0][std::size_t(c)]);
    AggiungiRigaEtichettaValore(t, QStringLiteral("Et-Im-") + t);
  }
  for (int c = 0; c < ColonnePagamenti; ++c) {
    const QString t = StpSenzaNascosto(d.Pagamenti[0][std::size_t(c)]);
    AggiungiRigaEtichettaValore(t, QStringLiteral("Et-Pg-") + t);
  }
}

Documento DocumentoContratto(const DatiContratto& d) {
  Documento doc;
  doc.Tipo = TipoDocPreventivo;
  AzzeraTestataDoc(doc);
  Rec_TestFatt2v& t = doc.Testata.REC;
  const DatiCliente& c = d.Clienti[0];
  t.DestFattNom1 = c.Nome;
  t.DestFattInd = c.Indirizzo;
  t.DestFattCit = c.Citta;
  // From here some header fields carry holder data that their names do not suggest: DestMercNom
  // the phone or mail, Zona the birth date, DestMercInd the birthplace, DestMercCit the identity
  // document. Layouts that print these fields depend on this mapping.
  t.DestMercNom = c.TelMail;
  t.Zona = c.DataNascita;
  t.DestMercInd = c.LuogoNascita;
  t.DestMercCit = c.Documento;
  t.CodiceFisc = c.CodFiscale;
  t.NUM_FATT = d.NumProtocollo;
  t.ALFN_FATT2 = NumeroDueCifre(d.NumProtocollo);
  int giorno = 0, mese = 0, anno = 0;
  ScomponiDateTime(d.DataRif, giorno, mese, anno);
  t.DGG = std::uint16_t(giorno);
  t.DMM = std::uint16_t(mese);
  t.DAA = std::uint16_t(anno);
  // Totale is kept as text in the record, so it is converted to a number for the header.
  t.TOT_FATTURA = ConvertiRealeAvvisa(d.Totale, CodFormatoImporti);
  return doc;
}

QString NomePdfContratto(const DatiContratto& d) {
  return QStringLiteral("Contratto N ") + NumeroDueCifre(d.NumProtocollo) + u'-' +
         NumeroDueCifre(AnnoDaDateTime(d.DataRif));
}

QString NomeImmagineContratto(const DatiContratto& d) {
  return NomePdfContratto(d);
}

// --- The window.

QString& ModuloDellaPagina(SceltaModuliContratto& scelta, bool pagina1) {
  // The result refers to a member of scelta, so a caller can assign through it, and it must not
  // outlive scelta. The two-page option matters only for page 1.
  if (!pagina1) return scelta.pagina2;
  return scelta.opzioni.duePagine ? scelta.pagina1 : scelta.paginaUnica;
}

QString ModuloPaginaContratto(const SceltaModuliContratto& scelta, bool pagina1) {
  // ModuloDellaPagina needs an object it may modify, so the const choice is copied; the file name
  // is returned by value and does not depend on the copy.
  SceltaModuliContratto copia = scelta;
  return StpFileModulo(ModuloDellaPagina(copia, pagina1));
}

void ModuloPredefinitoContratto(SceltaModuliContratto& scelta, bool pagina1) {
  // These branches must pick the same member as ModuloDellaPagina, or "Default" would reset a
  // layout other than the one printed.
  if (!pagina1)
    scelta.pagina2 = ModuloContrattoPg2;
  else if (scelta.opzioni.duePagine)
    scelta.pagina1 = ModuloContrattoPg1;
  else
    scelta.paginaUnica = ModuloContrattoPgUnica;
}

void PubblicaCampiContratto(TFormProposte& f) {
  PubblicaCampiContratto(f.LeggiDati(), f.LeggiSceltaModuli().opzioni);
}

QString ModuloPaginaContratto(const TFormProposte& f, bool pagina1) {
  return ModuloPaginaContratto(f.LeggiSceltaModuli(), pagina1);
}

bool StampaPaginaContratto(TFormProposte& f, bool anteprima, bool pdf, bool pagina1) {
  QPrinter stampante(QPrinter::HighResolution);
  // Only a paper print asks for a printer. Cancelling returns before the document is prepared, so
  // the current customer and supplier are left as they were.
  if (!anteprima && !pdf) {
    QPrintDialog dialogo(&stampante, &f);
    dialogo.setObjectName(QStringLiteral("PrintDialog1"));
    if (platform::MostraModale(dialogo) != QDialog::Accepted) return false;
  }
  const Documento doc = StpPreparaDocumento(f);
  return StpStampaDocumento(doc, ModuloPaginaContratto(f, pagina1), anteprima, pdf,
                            anteprima || pdf ? nullptr : &stampante);
}

void StampaPaginaClick(TFormProposte& f, bool pagina1) {
  PubblicaCampiContratto(f);
  StampaPaginaContratto(f, false, false, pagina1);
}

void StampaContrattoClick(TFormProposte& f) {
  PubblicaCampiContratto(f);
  // One publication serves both pages. Each call asks its own print dialog, and the first result
  // is not examined, so cancelling page 1 still leads to the dialog for page 2.
  StampaPaginaContratto(f, false, false, true);
  StampaPaginaContratto(f, false, false, false);
}

void AnteprimaPaginaClick(TFormProposte& f, bool pagina1) {
  PubblicaCampiContratto(f);
  LineeSpesseAnteprima = false;
  const Documento doc = StpPreparaDocumento(f);
  // This print draws the first page into BitmapAnteprima and sets the page count, both read below;
  // if it fails, no preview opens.
  if (!StpStampaDocumento(doc, ModuloPaginaContratto(f, pagina1), true, false, nullptr)) return;
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // Built from the prepared document's header, with the same wording as NomePdfContratto; a change
  // to one name should be made in both.
  NomeImmagineAnteprima =
      QStringLiteral("Contratto N ") + t.ALFN_FATT2 + u'-' + NumeroDueCifre(t.DAA);
  const TParametriDocumento& p = ParametriDocumento;
  const QImage prima = BitmapAnteprima;
  // A count of 0 becomes 1, so the first page is still shown.
  const int totale = std::max(1, TotalePagineAnteprima);
  {
    // The guard inside StpStampaDocumento has already ended, and further pages are drawn while the
    // preview is open, so the switch has to be held off again.
    StpSenzaVuoti senzaVuoti;
    // Page 1 reuses the picture already drawn; other pages are drawn on request. The function
    // borrows doc and prima by reference, so it must not be called after this handler returns.
    MostraAnteprimaPagine([&](int n) { return n == 1 ? prima : DisegnaPaginaAnteprima(doc, n); },
                          totale, true, TitoloAnteprimaPagine(), MargineAnteprimaStampa,
                          p.SpazioIniziale, p.SpazioSinistro, ScalaYStampa, ScalaXStampa);
  }
  // Placed after the block, so the editor opens with GestioneVuoti back at its earlier value.
  if (RichiestaModificaModulo) ModificaModuloClick(f, pagina1, PuntoAnteprimaX, PuntoAnteprimaY);
}

void PdfPaginaClick(TFormProposte& f, bool pagina1) {
  PubblicaCampiContratto(f);
  const QString nome = ChiediNomePdf(NomePdfContratto(f.LeggiDati()));
  if (nome.isEmpty()) return;
  // The path reaches the print through this global, as StampaPaginaContratto has no parameter for
  // it; it must be set before the call. UltimoFileCreato changes only once the file was made.
  NomeFilePdfStampa = nome;
  if (!StampaPaginaContratto(f, false, true, pagina1)) return;
  UltimoFileCreato = nome;
  MostraFileCreato();
}

void ModificaModuloClick(TFormProposte& f, bool pagina1, int x, int y) {
  if (!TabellaChiaviContrattoScritta) {
    PubblicaCampiContratto(f);
    ScriviTabellaChiavi();
    TabellaChiaviContrattoScritta = true;
  }
  SceltaModuliContratto scelta = f.LeggiSceltaModuli();
  // The editor opens at the page position the preview reports (none yet in the layout editor).
  (void)x;
  (void)y;
  // The contracts print as quotes.
  ApriEditorModulo(ModuloDellaPagina(scelta, pagina1), EstensionePdp, 0, true, TipoDocPreventivo,
                   BollettarioCorrente(TipoDocPreventivo));
}

void SfogliaModuloClick(TFormProposte& f, bool pagina1) {
  SceltaModuliContratto scelta = f.LeggiSceltaModuli();
  // A reference into the local scelta: assigning the chosen name below updates the copy, which
  // MostraModuli then shows in the window. If the choice is cancelled or blank, the window keeps
  // its layout.
  QString& modulo = ModuloDellaPagina(scelta, pagina1);
  QString scelto;
  if (ParametriModuloPrestampato(true, true, modulo, scelto,
                                 pagina1 ? QStringLiteral("1") : QStringLiteral("2")) &&
      TestoNonVuoto(scelto)) {
    modulo = scelto;
    f.MostraModuli(scelta);
  }
}

void ModuloDefaultClick(TFormProposte& f, bool pagina1) {
  // The whole choice is read and shown back, so the other pages' layouts and the options pass
  // through unchanged.
  SceltaModuliContratto scelta = f.LeggiSceltaModuli();
  ModuloPredefinitoContratto(scelta, pagina1);
  f.MostraModuli(scelta);
}

void AggiornaControlliStampaContratto(TFormProposte& f) {
  f.AggiornaControlliStampa();
}

}  // namespace qo
