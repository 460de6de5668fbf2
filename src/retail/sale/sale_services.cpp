/*
 * Carries out the commands that work on the whole retail sale or on its current row, reading and
 * writing the row records through the window object and leaving layout, printing and bill editing
 * to other modules. Commands that change a price or an amount write the row's text first, then
 * have the row worked out again, then refresh totals or row information. Settings and results pass
 * largely through globals, so several steps here are bound to their order: a global is cleared or
 * set just before the call that depends on it and read straight after. The stored options travel
 * as one record, filled from the settings globals and written back to them by a matching pair of
 * functions.
 */
#include "retail/sale/sale_services.h"

#include "document_header/editing_state.h"
#include "document_lines/prices/total_adjustment_window.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_totals.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/lire_euro.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/engine/document_print.h"
#include "printing/layout_services.h"
#include "printing/preview/page_preview.h"
#include "printing/text/text_preview_window.h"
#include "printing/text/text_print.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/file_helpers.h"
#include "registry/values/check_letters.h"
#include "registry/windows/categories.h"
#include "registry/windows/photo_panel.h"
#include "registry/windows/selection_list.h"
#include "retail/completion/sale_completion.h"
#include "retail/retail_sale.h"
#include "retail/sale/sale_entry.h"
#include "retail/sale/sale_print.h"
#include "retail/sale/sale_totals.h"
#include "retail/sale/sale_window.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/journal_search/journal_search.h"
#include "warehouse/production/bill_of_materials_editor.h"
#include "warehouse/production/production_rows.h"
#include "warehouse/production/production_window.h"
#include "warehouse/wanted_total.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace qo {

using platform::CreaControllo;

namespace {

// Takes a logical column, not a grid position: the column order of the settings is applied inside
// Campo, so callers keep working when the person moves columns. Numbers 26 to 28 map to
// themselves, which is why the link pair can be read here too. A row outside the records reads as
// empty text.
QString Cella(FinestraVendita& f, int k, int r) {
  return f.Righe().Campo(k, r);
}

}  // namespace

// --- Printing.

void StampaVenditaTesto(FinestraVendita& f) {
  f.ConcludiModifica();
  // Every column but "Copia" and the marker until the person chooses them with "Parametri".
  if (!ColonneVendita.contains(QLatin1Char('S')))
    ColonneVendita = QString(ColVenditaCopia, QLatin1Char('S'));
  // The preview's answer decides whether the loop ends. While it is false the table is compiled
  // again with the columns then in ColonneVendita, so a new choice of columns shows in a fresh
  // table.
  bool chiusa = false;
  do {
    TabellaTesto tabella;
    {
      // The inner block ends the wait cursor before the preview opens; without it the cursor would
      // stay for as long as the preview is shown.
      platform::CursoreAttesaGuardia attesa;
      tabella = CompilaTestoVendita(f, ColonneVendita);
    }
    chiusa = MostraAnteprimaDati(tabella, 0, NumColonneVendita - 2, ColonneVendita, false);
  } while (!chiusa);
}

// Returns false when the person cancels the dialog, otherwise what the module print returns.
// PdfVendita relies on this to announce a file only after a print that succeeded.
bool StampaVenditaModulo(FinestraVendita& f, bool senzaDialogo, bool inPdf) {
  f.ConcludiModifica();
  QPrinter stampante(QPrinter::HighResolution);
  // Either flag alone is enough to skip the dialog. Cancelling leaves before the print document is
  // built and before the global number of copies is touched.
  if (!senzaDialogo && !inPdf) {
    QPrintDialog dialogo(&stampante, &f);
    dialogo.setObjectName(QStringLiteral("PrintDialog1"));
    if (platform::MostraModale(dialogo) != QDialog::Accepted) return false;
  }
  const Documento doc = DocumentoStampaVendita(f);
  CopieStampa = ParametriEditor.CopieStampa;
  // The printer is a local object lent by pointer, so it must outlive this call. A PDF gets a null
  // pointer instead; a direct print without dialog gets the printer as it was constructed.
  return StampaConModulo(doc, PercorsoModuloVendita(f), false, inPdf, 1, false, true,
                         inPdf ? nullptr : &stampante);
}

void AnteprimaVenditaModulo(FinestraVendita& f) {
  f.ConcludiModifica();
  // This global is tested after the preview, so it is cleared first: a request left from an
  // earlier preview would otherwise open the module editor again.
  RichiestaModificaModulo = false;
  const Documento doc = DocumentoStampaVendita(f);
  // Two-digit year, padded with a zero: 2005 gives 5 and is written as 05 in the image name.
  const int anno = doc.Testata.REC.DAA % 100;
  NomeImmagineAnteprima = QStringLiteral("Buono ") + doc.Testata.REC.ALFN_FATT2 + QLatin1Char('-') +
                          QStringLiteral("%1").arg(anno, 2, 10, QLatin1Char('0'));
  if (AnteprimaDocumento(doc, PercorsoModuloVendita(f), 1, true) && RichiestaModificaModulo)
    ApriEditorModulo(NomeModuloVendita(f), QStringLiteral("Pdp"), 0, false, doc.Tipo,
                     doc.Bollettario);
}

// The header is read here only to propose a file name from number and reference. An empty answer
// ends the command with nothing printed, and UltimoFileCreato changes only after a successful
// print, so a failed one leaves the previous name there.
void PdfVendita(FinestraVendita& f) {
  const StatoVendita testata = f.LeggiTestata();
  const QString nome = ChiediNomePdf(QStringLiteral("N. ") + TestoNumeroVendita(testata) +
                                     QLatin1Char(' ') + testata.Riferimento);
  if (nome.isEmpty()) return;
  NomeFilePdfStampa = nome;
  if (!StampaVenditaModulo(f, true, true)) return;
  UltimoFileCreato = nome;
  MostraFileCreato();
}

// --- Whole-sale services.

void ConvertiLireEuro(FinestraVendita& f, bool aEuro) {
  f.ConcludiModifica();
  // A running balance: a conversion to euro adds 1 and one to lire takes 1 away, so going there
  // and back leaves it where it was.
  f.Stato().ContoEuroLire += aEuro ? 1 : -1;
  // One flag gathers the unreadable prices of the whole loop, so the person is told once at the
  // end and not row by row.
  bool errore = false;
  const int usate = ContaRigheUsate(f);
  for (int r = 1; r <= usate; ++r) {
    const QString testo = Cella(f, KvPrezzo, r);
    // A blank price stays blank; converting it would write a number into rows that hold only a
    // description.
    if (testo.trimmed().isEmpty()) continue;
    const double prezzo = ConvertiRealeFlag(testo, CodFormatoPrezzi, errore);
    const double nuovo = aEuro ? EuroDaLire(prezzo) : LireDaEuro(prezzo);
    f.Righe().ImpostaCampo(KvPrezzo, r, ImportoStd(nuovo, true));
    RicalcolaRiga(f, r);
  }
  f.AggiornaTotali();
  SegnalaDatiErrati(errore, QString());
}

bool RigaAssegnabileVendita(FinestraVendita& f, int r) {
  // Row 0 is the place of the titles, so it is refused like a row past the end.
  if (r < 1 || r >= f.Righe().NumeroRighe()) return false;
  if (Cella(f, KvQuantita, r).trimmed().isEmpty()) return false;
  const QString sconto = Cella(f, KvSconto, r);
  if (sconto.trimmed().isEmpty()) return true;
  // The factor is the part of the price that remains after the discount: 20 leaves 0.8 and gives
  // 20, which passes; a full discount leaves 0 and gives 100, which is refused, since no price
  // could then move the amount. A quantity is only checked for being present, so "0" also passes.
  return (1.0 - FattoreScontoTesto(sconto)) * 100.0 < 100.0;
}

void AssegnaTotale(FinestraVendita& f) {
  f.ConcludiModifica();
  const int n = ContaRigheUsate(f);
  if (n < 1) return;
  // Totals are brought up to date before the target is read, so the window opens on the sale's
  // present total.
  f.AggiornaTotali();
  double obiettivo = f.Stato().TotaleVendita;
  // The current row may be the titles' row or an empty one below the sale, so it is brought into
  // 1..n. The check on n above must come first, because clamp needs a lower bound not above the
  // upper one.
  const int attuale = std::clamp(f.RigaCorrente(), 1, n);
  bool soloRiga = false;
  bool prezzo = true;
  bool scontoPiu = false;
  if (!AdeguaTotaleDocumento(QStringLiteral("Assegna Totale"), QStringLiteral("Importo Totale"),
                             obiettivo, soloRiga, prezzo, scontoPiu,
                             RigaAssegnabileVendita(f, attuale), n > 1, false))
    return;
  AssegnaTotaleVendita(f, obiettivo, soloRiga, prezzo, scontoPiu, [](int massimo) {
    // bounded gives 0 to massimo - 1; adding 1 turns that into a row number 1 to massimo, as the
    // spread expects.
    return 1 + QRandomGenerator::global()->bounded(massimo);
  });
}

// Sets up the operations on the rows as callbacks and lets PortaRigheAlTotale do the spreading, so
// that routine knows nothing of the sale window. The source of random rows is a parameter, which
// lets a caller make the outcome repeatable.
double AssegnaTotaleVendita(FinestraVendita& f, double obiettivo, bool soloRiga, bool prezzo,
                            bool scontoPiu, const std::function<int(int)>& casuale) {
  const int n = ContaRigheUsate(f);
  f.AggiornaTotali();
  // With no rows, or a total already equal to the target, it leaves before the sale is marked as
  // modified and before the recalculation mode is changed.
  if (n < 1 || !DiversoDaZero(obiettivo - f.Stato().TotaleVendita))
    return obiettivo - f.Stato().TotaleVendita;
  const int modoPrima = f.ModoRicalcoloImporto();
  // The mode decides which field follows when an amount is changed: 2 when the price is to absorb
  // it, 1 or 3 for the two discount choices. prezzo wins over scontoPiu. It stays in force for the
  // whole spread and must be put back afterwards.
  f.ImpostaModoRicalcoloImporto(prezzo ? 2 : (scontoPiu ? 1 : 3));
  SegnaDettaglioModificato(true);
  bool errore = false;
  OperazioniTotaleRighe op;
  op.righe = n;
  // A row whose numbers cannot be read takes no part: it would be reported at every correction;
  // it is reported once at the end.
  op.assegnabile = [&f, &errore](int r) {
    if (!RigaAssegnabileVendita(f, r)) return false;
    // Kept apart from the shared flag so that one unreadable row excludes only itself; testing
    // errore directly would also shut out the good rows checked after it.
    bool illeggibile = false;
    ConvertiRealeFlag(Cella(f, KvQuantita, r), CodFormatoQuantita, illeggibile);
    ConvertiRealeFlag(Cella(f, KvPrezzo, r), CodFormatoPrezzi, illeggibile);
    ConvertiRealeFlag(Cella(f, KvImporto, r), CodFormatoImportiRiga(), illeggibile);
    errore = errore || illeggibile;
    return !illeggibile;
  };
  // The row with the highest price absorbs the rest.
  op.riferimento = [&f, &errore](int r) {
    return ConvertiRealeFlag(Cella(f, KvPrezzo, r), CodFormatoPrezzi, errore);
  };
  op.importo = [&f, &errore](int r) {
    return ConvertiRealeFlag(Cella(f, KvImporto, r), CodFormatoImportiRiga(), errore);
  };
  op.aggiungiImporto = [&f, &errore](int r, double delta) {
    const double a = ConvertiRealeFlag(Cella(f, KvImporto, r), CodFormatoImportiRiga(), errore);
    // The sum is stored as formatted text, so the amount may really move by a little less or more
    // than delta once rounded to the row format.
    f.Righe().ImpostaCampo(KvImporto, r, FormattaNumero(CodFormatoImportiRiga(), true, a + delta));
    ImportoModificato(f, r);
  };
  op.totale = [&f] {
    // Worked out again from the rows at each request, because rounding and the row recalculation
    // can make the real total differ from the sum of the corrections.
    f.AggiornaTotali();
    return f.Stato().TotaleVendita;
  };
  op.diverso = [](double d) { return DiversoDaZero(d); };
  op.casuale = casuale;
  const int attuale = std::clamp(f.RigaCorrente(), 1, n);
  const double resto = PortaRigheAlTotale(op, obiettivo, attuale, soloRiga);
  // Put back before anything else, or later edits of an amount by the person would go on following
  // the mode of this command.
  f.ImpostaModoRicalcoloImporto(modoPrima);
  AggiornaInfoRiga(f);
  SegnalaDatiErrati(errore, QString());
  return resto;
}

// The file has no field names, so the reader depends on position alone: blank fields still produce
// a line, and so do blank rows between used ones. Five leading fields, twelve additional columns
// and four categories make 21, and the padding brings the block to 22, so two rows give 44 lines.
QStringList RigheFileProduzioneVendita(FinestraVendita& f) {
  QStringList linee;
  const int usate = ContaRigheUsate(f);
  const StatoVendita testata = f.LeggiTestata();
  const QString riferimento =
      QString::number(int(testata.Numero)) + QLatin1Char('/') + AnnoInTesto(testata.Data.year());
  for (int r = 1; r <= usate; ++r) {
    QStringList articolo = {Cella(f, KvCodice, r), Cella(f, KvDescrizione, r),
                            Cella(f, KvQuantita, r), Cella(f, KvUm, r), riferimento};
    for (int k = KvAggiuntiva1; k <= KvAggiuntiva12; ++k) articolo << Cella(f, k, r);
    for (int k = KvCategoria1; k <= KvCategoria4; ++k) articolo << Cella(f, k, r);
    while (articolo.size() < RigheFileProduzionePerArticolo) articolo << QString();
    linee << articolo;
  }
  return linee;
}

void LanciaProduzioneVendita(FinestraVendita& f, bool automatico) {
  // Only while its command is shown and enabled (production on).
  if (!f.ComandoOfferto(QLatin1String(automatico ? "LanciodellaProd1" : "Produzione1"))) return;
  // The pending edit is concluded before the list is written, and the list is written before the
  // production window opens.
  f.ConcludiModifica();
  // A file that cannot be written (a full disk) ends the command, saying why: the production
  // run would otherwise read an old or partial list.
  bool scritto = false;
  QString errore;
  {
    platform::CursoreAttesaGuardia attesa;
    scritto =
        platform::SalvaRigheTesto(PercorsoFileProduzione(), RigheFileProduzioneVendita(f), &errore);
  }
  if (!scritto) {
    MostraErrore(errore);
    return;
  }
  const StatoVendita testata = f.LeggiTestata();
  ApriProduzione(ArchivioArticoli, true, automatico, TipoDocVenditaBanco, QString(), QString(),
                 QStringLiteral("Vendita n.") + TestoNumeroVendita(testata) + QLatin1Char(' ') +
                     testata.Riferimento);
  AggiornaInfoRiga(f);
}

// --- Stored options.

OpzioniVendita OpzioniVenditaSalvate(bool vendita, bool contiVisibili) {
  OpzioniVendita o;
  o.InserisciOrario = VenditaOrarioOk;
  o.RicercaCodice = RigheRicercaCodiceParzialeOk;
  // Reads as false while the accounts box is hidden, whatever is stored. The saving function skips
  // this option under the same condition, so that this false does not overwrite the stored choice.
  o.ContiPrimaNota = vendita && contiVisibili && VenditaAggiornaContiOk;
  o.AggiornaQtaSconto = RigheAggiornaQtaScOk;
  o.RicercaDescrizione = RigheRicercaDescrParzialeOk;
  o.InserisciNuovo = VenditaInsNuovoArticoloOk;
  o.SoloQtaPositiva = RigheSoloQtaPositivaOk;
  o.Riporta = VenditaRiportaCodiceOk;
  o.RiportaArticolo = VenditaRiportaArticoloOk;
  o.RiportaBarre = VenditaRiportaBarreOk;
  o.RiportaFornitore = VenditaRiportaFornitoreOk;
  // With a code to carry into a new article but no field chosen for it: article and supplier
  // code.
  if (o.InserisciNuovo && o.Riporta && !o.RiportaArticolo && !o.RiportaBarre &&
      !o.RiportaFornitore) {
    o.RiportaArticolo = true;
    o.RiportaFornitore = true;
  }
  o.AggiornaMagStampa = VenditaAggiornaMagStampaOk;
  o.DatiCliente = vendita && VenditaStampaDatiClienteOk;
  o.SuModulo = VenditaStampaModuloOk;
  // Keeps the choice within the three module names even if the stored number is out of range.
  o.ModuloScelto = std::clamp(VenditaModuloScelto, 0, 2);
  o.Moduli = {VenditaModulo1, VenditaModulo2, VenditaModulo3};
  o.Foto = VenditaFotoOk;
  o.ScaricoPrezzo = ScaricoPrezzoOk;
  o.ScaricoCosto = ScaricoCostoOk;
  o.ScaricoPrezzoCosto = ScaricoPrezzoCostoOk;
  o.PrezzoScarico = ScaricoPrezzo;
  o.CostoScarico = ScaricoCosto;
  return o;
}

void SalvaOpzioniVendita(const OpzioniVendita& o, bool vendita, bool contiVisibili,
                         bool prezzoCostoVisibile, int pagina, const QDate& data) {
  const int tipo = vendita ? TipoEditorVendita : TipoEditorScaricoMerce;
  // Loading must precede the assignments: done later it would overwrite them, and left out, the
  // save below could write settings of the other mode that happen to be in the globals.
  CaricaParametriEditor(tipo);
  if (!TouchScreenOk) VenditaPagina = pagina;
  VenditaOrarioOk = o.InserisciOrario;
  RigheRicercaCodiceParzialeOk = o.RicercaCodice;
  if (vendita && contiVisibili) VenditaAggiornaContiOk = o.ContiPrimaNota;
  RigheAggiornaQtaScOk = o.AggiornaQtaSconto;
  RigheRicercaDescrParzialeOk = o.RicercaDescrizione;
  VenditaInsNuovoArticoloOk = o.InserisciNuovo;
  RigheSoloQtaPositivaOk = o.SoloQtaPositiva;
  DataVenditaTenuta = data;
  VenditaRiportaCodiceOk = o.Riporta;
  VenditaRiportaArticoloOk = o.RiportaArticolo;
  VenditaRiportaBarreOk = o.RiportaBarre;
  VenditaRiportaFornitoreOk = o.RiportaFornitore;
  VenditaAggiornaMagStampaOk = o.AggiornaMagStampa;
  // In unloading mode the record holds false for this option, so it is left as loaded.
  if (vendita) VenditaStampaDatiClienteOk = o.DatiCliente;
  VenditaStampaModuloOk = o.SuModulo;
  VenditaModuloScelto = std::clamp(o.ModuloScelto, 0, 2);
  VenditaModulo1 = o.Moduli[0];
  VenditaModulo2 = o.Moduli[1];
  VenditaModulo3 = o.Moduli[2];
  VenditaFotoOk = o.Foto;
  SalvaParametriEditor(tipo);
  // The unloading's fixed price and cost, while its group is shown.
  if (!vendita && prezzoCostoVisibile) {
    ScaricoPrezzoOk = o.ScaricoPrezzo;
    ScaricoCostoOk = o.ScaricoCosto;
    ScaricoPrezzoCostoOk = o.ScaricoPrezzoCosto;
    ScaricoPrezzo = o.PrezzoScarico;
    ScaricoCosto = o.CostoScarico;
  }
}

QString NomeModuloScelto(const OpzioniVendita& o) {
  // The index is limited again because the record may have been filled elsewhere: 5 reads the
  // third name, -1 the first.
  return CambiaEstensione(o.Moduli[std::size_t(std::clamp(o.ModuloScelto, 0, 2))].trimmed(),
                          QStringLiteral("Pdp"));
}

TestiComandiAggiornamento TestiAggiornamentoVendita(int modoVendita, int modoOffLine,
                                                    bool storico) {
  TestiComandiAggiornamento t;
  // Other icons and longer hints are used only in mode 1 when the update also saves somewhere
  // else. With both conditions on, the hint reads "Aggiorna il magazzino, salva in off-line, salva
  // nello storico e continua la vendita".
  if (modoVendita == 1 && (modoOffLine == 1 || storico)) {
    QString extra;
    if (modoOffLine == 1) extra += QStringLiteral(", salva in off-line");
    if (storico) extra += QStringLiteral(", salva nello storico");
    t.iconaContinua = 40;
    t.iconaEsci = 41;
    t.suggerimentoContinua =
        QStringLiteral("Aggiorna il magazzino") + extra + QStringLiteral(" e continua la vendita");
    t.suggerimentoEsci =
        QStringLiteral("Aggiorna il magazzino") + extra + QStringLiteral(" ed esce");
  } else {
    t.iconaContinua = 9;
    t.iconaEsci = 11;
    t.suggerimentoContinua = QStringLiteral("Aggiorna il magazzino e continua la vendita");
    t.suggerimentoEsci = QStringLiteral("Aggiorna il magazzino ed esce");
  }
  return t;
}

// --- Small handlers.

void UsaPrezzoListinoVendita(FinestraVendita& f, int listino) {
  // The price of the list as the page "Info" shows it: the field of the article the panels
  // show. A list with no price of its own ("Tab x Q.tà", the quantity table) gives none.
  const StatoFinestraVendita& w = f.Finestra();
  const int r = f.RigaCorrente();
  if (listino < 1 || listino > 5 || r < 1 || !w.ArticoloTrovato || w.ElementoArticolo == nullptr ||
      ArchivioArticoli == nullptr)
    return;
  // Lists 1 to 5 sit in article fields 6 to 10, so list 3 is field 8.
  const QString prezzo = CampoArticoloPulito(w.ElementoArticolo, 5 + listino);
  // A row without a description is not yet a sale row, so it receives no price.
  if (prezzo.isEmpty() || Cella(f, KvDescrizione, r).trimmed().isEmpty()) return;
  f.Righe().ImpostaCampo(KvPrezzo, r, prezzo);
  RicalcolaRiga(f, r);
  AggiornaInfoRiga(f);
}

void CatalogoFotoVendita(FinestraVendita& f) {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return;
  // The multiple selection is shared by the whole archive, so old marks are cleared before the
  // sale's articles are marked. This happens even when no code is then found, and the previous
  // selection is lost in that case.
  ImpostaSelezioneTutti(a->PE, false);
  ELEM* primo = nullptr;
  const int usate = ContaRigheUsate(f);
  for (int r = 1; r <= usate; ++r) {
    const QString codice = Cella(f, KvCodice, r).trimmed();
    ELEM* e = codice.isEmpty() ? nullptr : CercaArticoloCodice(codice, 1);
    if (e == nullptr) continue;
    e->ValidoSel = true;
    e->ValidoGrd = true;
    // The first article found in row order becomes the archive's current one, so the list opens on
    // it. An article sold on several rows is simply marked again.
    if (primo == nullptr) primo = e;
  }
  if (primo == nullptr) return;
  a->PElemtr = primo;
  SelezioneMultiplaElenco(a, false);
}

void DistintaBaseVendita(FinestraVendita& f) {
  const int r = f.RigaCorrente();
  if (r < 1 || ArchivioArticoli == nullptr) return;
  ELEM* articolo = CercaArticoloCodice(Cella(f, KvCodice, r).trimmed(), 1);
  if (articolo == nullptr) return;
  int secondo = 0;
  std::int32_t riferimento = DecodificaCoppiaNumeri(Cella(f, ColVenditaCoppia, r), secondo);
  // 99999999 stands for a row with no link yet. If it comes back unchanged it falls outside the
  // valid range 1 to 99999998, and 0 is stored in the pair.
  if (riferimento < 1) riferimento = 99999999;
  // The bill window hands its results back through this global, so it is emptied first; otherwise
  // the cost or price of an earlier bill could be applied to this row.
  RiportoDistintaBase = RiportoDistinta{};
  if (!ApriDistintaRiga(ArchivioArticoli, articolo, riferimento, TipoDocVenditaBanco)) return;
  const bool valido = riferimento >= 1 && riferimento <= 99999998;
  f.Righe().ImpostaCampo(ColVenditaCoppia, r,
                         CodificaCoppiaNumeri(valido ? riferimento : 0, secondo));
  const RiportoDistinta& riporto = RiportoDistintaBase;
  // The row keeps the cost in its stored form, made by TestoCostoRiga, while the price below is
  // worked out from the plain text. Reading the cost back from the row would mix the two forms.
  if (riporto.costo) f.Righe().ImpostaCampo(KvCosto, r, TestoCostoRiga(f, riporto.testoCosto));
  if (riporto.prezzo) {
    bool errore = false;
    const double costo = ConvertiRealeFlag(riporto.testoCosto, CodFormatoCosti, errore);
    // Markup of the article in percent: a cost of 10 with a markup of 25 gives 10 * 1.25 = 12.5.
    const double ricarico = ValoreCampoArticolo(articolo, 15);
    f.Righe().ImpostaCampo(
        KvPrezzo, r, FormattaNumero(CodFormatoPrezzi, true, costo * (1.0 + ricarico / 100.0)));
    SegnalaDatiErrati(errore, QString());
  }
  RicalcolaRiga(f, r);
  AggiornaInfoRiga(f);
}

}  // namespace qo
