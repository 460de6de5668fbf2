// The update, work file and list commands on the goods loading window: the grid and the page
// "Dati" read, the engines of goods_loading_update.cpp called, the result put back.

#include "warehouse/loading/goods_loading_update.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/document_row_services.h"
#include "documents/store/row_import.h"
#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "printing/registry_printing.h"
#include "printing/text/text_preview_window.h"
#include "printing/text/text_print.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/file_helpers.h"
#include "warehouse/document_stock_services.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/installed_services.h"
#include "warehouse/loading/goods_loading_window.h"
#include "warehouse/production/production_rows.h"
#include "warehouse/production/production_window.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace qo {

namespace {

DatiCarico DatiDellaFinestra(FinestraCarico& f) {
  const TestataCarico t = f.LeggiTestata();
  DatiCarico d;
  // The number is kept as typed; NumeroCarico adds the workstation and user parts later, and the
  // next number is counted from this plain field.
  d.NumeroCampo = f.Edit6->text().trimmed();
  d.Data = t.data;
  d.Riferimento = t.riferimento;
  d.Categoria1 = t.categoria[0];
  d.Categoria2 = t.categoria[1];
  d.Categoria3 = t.categoria[2];
  d.Quantita = f.CheckBox_qAtt->isChecked();
  d.Costi = f.CheckBox_Cost->isChecked();
  d.Utente = f.Stato().UtenteCarico;
  d.Citta = t.localita;
  d.Prov = t.provincia;
  d.Cap = t.cap;
  d.Zona = t.zona;
  d.Imponibile = t.imponibile;
  d.Iva = t.iva;
  d.Totale = t.totale;
  return d;
}

}  // namespace

bool RegistraCarico(FinestraCarico& f) {
  f.Griglia()->ConcludiModifica();
  RigheDocumento righe;
  // A code that is no article or a number that cannot be read has been reported: nothing is
  // posted with it, and the rows stay to be corrected.
  if (!GrigliaInRigheFiltrate(f, righe)) return false;
  // Rows count from 1, so 0 means that the pages show no row. It stays so, even after a refused
  // update, until AggiornaInfoRiga sets it again.
  f.Stato().RigaInfo = 0;
  const EsitoCarico esito =
      RegistraCaricoRighe(righe, DatiDellaFinestra(f), f.Stato().ContoEuroLire, f.windowTitle());
  // Refused or failed: the rows and the number stay for a later try.
  if (esito != EsitoCarico::Registrato) return false;
  // An empty row list empties the grid. This is reached only after a successful posting, so the
  // same rows cannot be posted twice by repeating the command.
  RigheInGriglia(f, RigheDocumento());
  return true;
}

bool ConfermaUscitaCarico(FinestraCarico& f) {
  f.Griglia()->ConcludiModifica();
  const QString lavoro = NomeFileUscitaCarico(f.Stato().UtenteCarico);
  if (ContaRigheUsate(f) == 0) {
    // With nothing left to suspend, an old work file must go, or RipristinaRigheSospese would
    // bring its rows back at the next opening.
    if (f.Stato().SospendiOk && platform::EsisteFile(lavoro)) platform::RimuoviFile(lavoro);
    return true;
  }
  if (f.Stato().SospendiOk) {
    // Every row is suspended, marked in "Copia" or not; a work file that cannot be written
    // keeps the window open, so that nothing typed is lost.
    if (SalvaListaArticoli(f, lavoro, false, true)) return true;
    // Suspension is switched off after a failed write, so the next attempt to close reaches the
    // question below instead of failing again, and the person can still leave.
    f.Stato().SospendiOk = false;
    return false;
  }
  return Conferma(QStringLiteral("Confermi uscita senza aggiornare"));
}

bool CaricaFileUscita(FinestraCarico& f, const QString& nomeFile) {
  // A missing file returns false without a message, which suits the set-up, where having no
  // suspended rows is the normal case. IncollaListaArticoli shows its own error.
  if (!platform::EsisteFile(nomeFile)) return false;
  RigheDocumento righe;
  GrigliaInRigheFiltrate(f, righe);
  // The file is read into a list of its own, so a failed read leaves the grid untouched. On
  // success the file's rows follow those already there, and the joined list is put in the grid.
  RigheDocumento lette;
  if (!CaricaRigheDaFile(lette, nomeFile)) return false;
  for (const ARTC& r : lette) righe.Accoda(r);
  RigheInGriglia(f, righe);
  return true;
}

bool SalvaListaArticoli(FinestraCarico& f, const QString& nomeFile, bool accoda, bool tutte) {
  RigheDocumento righe;
  // Unless tutte is set, the "Copia" marks are taken into account. The rows are a copy, so the
  // reset before saving does not alter the grid.
  GrigliaInRighe(f, !tutte, righe);
  // Having no rows counts as success, but no file is written and an existing one keeps its
  // contents.
  if (righe.Vuote()) return true;
  AzzeraRifDistintaRighe(righe, DuplicaDistintaBaseOk);
  if (SalvaRigheSuFile(righe, nomeFile, accoda)) return true;
  // The failure is reported here, which is why ScegliFileLista can ignore the result.
  // ConfermaUscitaCarico still needs it, to keep the window open.
  MostraErrore(QStringLiteral("Impossibile scrivere il file ") + nomeFile);
  return false;
}

void ScegliFileLista(FinestraCarico& f, bool accoda) {
  f.Griglia()->ConcludiModifica();
  QString nome;
  // The chooser asks nothing about an existing file: the question below does, and only when
  // the file is to be rewritten.
  if (!ScegliFile(QStringLiteral("Salvare su..."), QString(), QString(),
                  SceltaFileSalva | SceltaFileSenzaSostituzione, FiltroListaArticoli,
                  EstensioneListaArticoli, CartellaCopiaDocumenti()))
    return;
  // The chooser returns its answer in the shared NomeFileScelto. The name is copied at once, so
  // the question and the save work on the same file.
  nome = NomeFileScelto;
  if (!accoda && platform::EsisteFile(nome) &&
      !Conferma(QStringLiteral("Confermi riscrittura \"") + nome + QLatin1Char('"')))
    return;
  SalvaListaArticoli(f, nome, accoda);
}

void IncollaListaArticoli(FinestraCarico& f) {
  f.Griglia()->ConcludiModifica();
  if (!ScegliFile(QStringLiteral("Incollare da..."), QString(), QString(), 0, FiltroListaArticoli,
                  EstensioneListaArticoli, CartellaCopiaDocumenti()))
    return;
  if (!CaricaFileUscita(f, NomeFileScelto))
    MostraErrore(QStringLiteral("Impossibile leggere il file ") + NomeFileScelto);
}

void ImportaRigheCarico(FinestraCarico& f) {
  f.Griglia()->ConcludiModifica();
  f.Stato().ArticoloTrovato = true;
  QString file;
  // A cancelled choice and an empty file name both end here, before the grid is read or changed.
  if (!ServiziMagazzino().ScegliFileImportDettaglio(file) || file.isEmpty()) return;
  RigheDocumento righe;
  // The import starts from the rows already in the grid, because RigheInGriglia below puts the
  // whole list in place of what the grid holds.
  GrigliaInRigheFiltrate(f, righe);
  ContestoImportRighe c;
  // The window works as a purchase delivery note: the costs in the purchase price format.
  c.tipo = TipoDocDdtAcquisto;
  c.separatore = ImportaDettSeparatore;
  c.qualificatore = ImportaDettQualificatore;
  c.codifica = ImportaDettTipo;
  c.sconto1 = ParametriEditor.ScontoFisso1;
  c.sconto2 = ParametriEditor.ScontoFisso2;
  c.sconto3 = ParametriEditor.ScontoFisso3;
  c.modoSconto = ParametriEditor.ModoSconto;
  c.listino = f.Stato().ListinoAttivo;
  c.vendita = false;
  ImportaDettaglioDaFile(righe, file, c);
  RigheInGriglia(f, righe);
}

void ParametriImportaRigheCarico() {
  ServiziMagazzino().ParametriImportDettaglio();
}

void StampaCarico(FinestraCarico& f) {
  f.Griglia()->ConcludiModifica();
  const platform::Griglia& g = *f.Griglia();
  // The print works on a copy of the grid, so the loop below can lay it out repeatedly without
  // going back to the window.
  CopiaGrigliaAnteprima(TabellaDaGriglia(g));
  const int usate = ContaRigheUsate(f);
  // Every column until the person chooses them with the preview's "Parametri".
  if (!ColonneCarico.contains(QLatin1Char('S'))) ColonneCarico = QString(25, QLatin1Char('S'));
  // The alignment sets hold grid columns, so each logical column goes through Col and keeps its
  // alignment wherever the column order puts it. Column 0 lies outside the logical columns and is
  // set directly.
  InsiemeColonne destra, centro;
  destra.set(static_cast<std::size_t>(f.Col(colcarico::Quantita)));
  destra.set(static_cast<std::size_t>(f.Col(colcarico::Sconto)));
  destra.set(static_cast<std::size_t>(f.Col(colcarico::Costo)));
  destra.set(static_cast<std::size_t>(f.Col(colcarico::Importo)));
  centro.set(0);
  centro.set(static_cast<std::size_t>(f.Col(colcarico::Iva)));
  centro.set(static_cast<std::size_t>(f.Col(colcarico::Um)));
  for (int k = colcarico::PrimaAggiuntiva; k <= 24; ++k)
    centro.set(static_cast<std::size_t>(f.Col(k)));
  const TestataCarico t = f.LeggiTestata();
  const QString numero = NumeroCarico(f.Edit6->text(), f.Stato().UtenteCarico);
  // The total shown on the label is preferred; the header's text is the fallback when the window
  // has no such label.
  const QString totale = f.findChild<QLabel*>(QStringLiteral("Label_TotTotale")) != nullptr
                             ? f.findChild<QLabel*>(QStringLiteral("Label_TotTotale"))->text()
                             : t.totale;
  bool chiusa = false;
  // Each pass builds the whole text again with the columns that ColonneCarico names at that
  // moment, then shows the preview. A false result from the preview asks for another pass, so a
  // new choice of columns reaches the print.
  do {
    {
      // The wait cursor is confined to this inner block, so it is gone before the preview waits
      // for the person.
      platform::CursoreAttesaGuardia attesa;
      ScriviCopieAnteprima(ParametriEditor.CopieStampa, ParametriEditor.SpazioInizialeStampa, [&] {
        ScriviRigaAnteprima(f.windowTitle());
        ScriviRigaAnteprima();
        ScriviRigaAnteprima(QStringLiteral("Inv N. ") + numero + QStringLiteral(" del ") +
                            t.data.toString(QStringLiteral("dd/MM/yyyy")));
        ScriviRigaAnteprima();
        AnteprimaGrigliaColonne(TabellaDaGriglia(GrigliaAnteprima(), usate), 0, 24, 0, usate, 0,
                                InsiemeColonne(), destra, centro, true, ColonneCarico);
        // Short loads are padded with blank lines to the minimum length: 3 used rows and a minimum
        // of 10 give 7 lines. A load at or above the minimum gets none.
        for (int r = usate; r < ParametriEditor.LunghezzaMinimaStampa; ++r) ScriviRigaAnteprima();
        ScriviRigaChiusura();
        ScriviRigaAnteprima();
        ScriviRigaAnteprima(QStringLiteral("Totale: ") + totale);
      });
    }
    chiusa =
        MostraAnteprimaDati(TabellaDaGriglia(GrigliaAnteprima(), 0), 0, 24, ColonneCarico, false);
  } while (!chiusa);
}

void EsportaProduzione(FinestraCarico& f, bool automatica) {
  if (!ProduzioneAttiva()) return;
  f.Griglia()->ConcludiModifica();
  {
    platform::CursoreAttesaGuardia attesa;
    // The rows pass to the production through this file, so it must be written before
    // ApriProduzione runs, and a failed write stops the command. The file carries the plain field
    // and the year, while the title below carries the full number, such as "3/12/U05".
    const QStringList linee =
        RigheFileProduzioneCarico(LeggiRigheCarico(f), f.Edit6->text(), f.LeggiTestata().data);
    QString errore;
    if (!platform::SalvaRigheTesto(PercorsoFileProduzione(), linee, &errore)) {
      MostraErrore(errore);
      return;
    }
  }
  const QString numero = NumeroCarico(f.Edit6->text(), f.Stato().UtenteCarico);
  ApriProduzione(ArchivioArticoli, true, automatica, TipoDocDdtAcquisto, QString(), QString(),
                 QStringLiteral("Carico ") + numero + QLatin1Char(' ') +
                     f.LeggiTestata().riferimento + QLatin1Char(' '));
  f.AggiornaPannelli();
}

void StampaEtichetteCarico(FinestraCarico& f) {
  f.Griglia()->ConcludiModifica();
  // The labels of the load's rows as a purchase delivery note with a new header: nothing of a
  // document edited before reaches them.
  Documento carico;
  carico.Tipo = TipoDocDdtAcquisto;
  AzzeraTestataDoc(carico);
  GrigliaInRigheFiltrate(f, carico.Righe);
  // The document is passed by address and lives only until this method returns, so the label print
  // must not keep the pointer.
  StampaEtichette(ArchivioArticoli, true, false, &carico, false, false, true);
}

void RaggruppaArticoliCarico(FinestraCarico& f) {
  f.Griglia()->ConcludiModifica();
  RigheDocumento righe;
  GrigliaInRigheFiltrate(f, righe);
  // The grouping works on a copy of the rows, and the grid changes only when the grouped list is
  // put back in its place.
  RaggruppaRighe(righe, true, false, 0, 0);
  RigheInGriglia(f, righe);
}

bool RipristinaRigheSospese(FinestraCarico& f) {
  // The name depends on UtenteCarico, so the user must already be set in the window's state, and
  // must be the same as when the rows were suspended.
  const QString lavoro = NomeFileUscitaCarico(f.Stato().UtenteCarico);
  if (!CaricaFileUscita(f, lavoro)) return false;
  // The file is deleted only after its rows are in the grid, so a failed read keeps them for
  // another try. Left in place, it would add the same rows again at the next opening.
  platform::RimuoviFile(lavoro);
  return true;
}

}  // namespace qo
