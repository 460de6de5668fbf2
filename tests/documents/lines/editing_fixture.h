#pragma once

// A data folder with the standard registries (one customer, one supplier, one article) and the
// document editor's windows scripted: the number chooser, the party binding, the header editor
// and the e-invoice window through the editor's window table, the rows editor through the
// scripted port (its handler closes it with the next code of a queue, after an optional change
// of the rows), the output and the e-invoice dispatch recorded.

#include "document_header/header_editor_window.h"
#include "document_header/party_binding.h"
#include "document_lines/editor/line_editor_windows.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/saving/editing_loop.h"
#include "document_lines/totals/editor_totals.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_parameters.h"
#include "einvoice/document_einvoice.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace qo::test {

// What the rows editor does at one showing: an optional change, then its close code.
struct PassoDettaglio {
  int codice = 10;
  std::function<void()> azione;
};

class EditorDocumentiTest : public AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    ModoRete = false;
    GestioneUtentiAttiva = false;
    AnnoLavoro = 2024;
    MeseLavoro = 5;
    GiornoLavoro = 3;
    DataPcOk = false;
    DataRiferimento = QDateInDateTime(QDate(2024, 5, 3));
    AnnoAttivo = 2024;
    AnnoDocAttivo = 2024;
    StatoMarcaInstallazione = 2;
    for (int& n : NumBollettari) n = 1;
    for (std::int32_t& s : BollettariCorrenti) s = 0;
    NomeArchivioContatti = QStringLiteral("CONTATTI");
    for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78}) {
      RecArchivio*& globale = ArchivioStandard(tipo);
      CreaContestoArchivio(globale);
      globale->TipoArc7 = tipo;
      globale->NOME_ARCH7 = NomeArchivioStandard(tipo);
    }
    ASSERT_TRUE(CreaArchiviPredefiniti());
    for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78}) {
      ASSERT_TRUE(ControllaArchivioEsiste(tipo));
      Aggiungi(ArchivioStandard(tipo),
               tipo == AArticoli78 ? QStringLiteral("Vite") : QStringLiteral("Rossi Srl"));
    }
    // The records just written, loaded into the element lists.
    ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
    ASSERT_NE(ArchivioClienti->PE, nullptr);
    // The customer has no VAT number: the header would warn about it at every showing.
    ArchivioClienti->DAT.ControllarePivaOk = false;
    ArchivioClienti->DAT.ControllareCFisOk = false;
    for (int tipo = 1; tipo <= 7; ++tipo) CreaArchivioVuoto(tipo, 0);
    // The cash-journal accounts of an office set up: the default posting lists name 01 to 09.
    ASSERT_TRUE(QDir().mkpath(DirPrimaNota));
    QFile conti(DirPrimaNota + QStringLiteral("/Conti.Dat"));
    ASSERT_TRUE(conti.open(QIODevice::WriteOnly));
    const char* const nomi[] = {"Cassa", "Banca", "Clienti", "Vendite", "IVA vendite",
                                "Incassi", "Acquisti", "Fornitori", "Corrispettivi"};
    for (int n = 1; n <= 9; ++n)
      conti.write(QStringLiteral("CS%1\r\n%2\r\n")
                      .arg(n, 3, 10, QLatin1Char('0'))
                      .arg(QLatin1String(nomi[n - 1]))
                      .toLatin1());
    conti.close();
    TestataPrimaInInserimento = false;
    AzzeraParamDoc();
    PassoRipresa = 0;
    DataUltimoInserimento = -1;
    DocSalvato = false;
    EsitoSalvataggio = 0;
    TipoInvioDocXml = false;
    ImpostaBufferLog(2, QString());
    LiberaRigheDoc();
    FormMfat3 = new TFormMfat3;
    InstallaFinestre();
    // The row editor is there for the tests that reach it.
    auto facoltativo = porta().Facoltativo();
    porta().gestori[QStringLiteral("FormMfat3")] = [this](QDialog&) {
      ++mostreDettaglio;
      finestre << QStringLiteral("D");
      PassoDettaglio passo;
      if (!dettaglio.empty()) {
        passo = dettaglio.front();
        dettaglio.pop_front();
      } else {
        passo.codice = -10;  // a script that ran out leaves the editor
      }
      if (passo.azione) passo.azione();
      ChiudiDettaglio(passo.codice);
    };
  }

  void TearDown() override {
    AzzeraFinestreDocumento();
    delete FormMfat3;
    FormMfat3 = nullptr;
    LiberaRigheDoc();
    for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78}) {
      RecArchivio*& globale = ArchivioStandard(tipo);
      LiberaElementi(globale);
      delete globale;
      globale = nullptr;
    }
    AmbienteTest::TearDown();
  }

  static void Aggiungi(RecArchivio* a, const QString& nome) {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    ScriviCampoNum(testo, nome, a, a->TipoArc7 == AArticoli78 ? 3 : 1);
    std::int32_t codice = NuovoCodiceInterno(a);
    ASSERT_GE(SalvaNuovaAnagrafica(a, testo.s, codice), 0);
  }

  // Articles written into the articles registry (one per list of standard field numbers and
  // values), then the registries loaded again; the party stays the document's.
  static void CreaArticoli(const std::vector<std::vector<std::pair<int, QString>>>& articoli) {
    RecArchivio* a = ArchivioArticoli;
    for (const auto& campi : articoli) {
      REC_254 testo;
      PreparaTestoRecord(testo, true);
      for (const auto& [numero, valore] : campi) ScriviCampoNum(testo, valore, a, numero);
      std::int32_t codice = NuovoCodiceInterno(a);
      ASSERT_GE(SalvaNuovaAnagrafica(a, testo.s, codice), 0);
    }
    ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
    ArticoloAttivo = ArticoloCorrente();
    if (ArchivioIntestatario != nullptr) ArchivioIntestatario->PElemtr = ArchivioIntestatario->PE;
  }

  // The main files of a store of the year, empty, so that no save asks to create them.
  static void CreaArchivioVuoto(int tipo, int serie) {
    TipoDocAttivo = tipo;
    ImpostaBollettario(serie);
    for (const char* est : {"KEY", "TST", "DTT"})
      ASSERT_TRUE(platform::SalvaFileIntero(NomeFileDoc(QString::fromLatin1(est), false), {}));
  }

  // The scripted windows of the editor.
  void InstallaFinestre() {
    FinestreDocumento& f = FinestreEditor();
    f.SceltaNumero = [this](bool modifica, bool impostato, bool, const QString&, int) {
      finestre << QStringLiteral("N");
      if (!sceltaNumeroConfermata) return false;
      if (!impostato) {
        ProssimoNumeroDoc();
        if (modifica) NumDocAttivo = std::max(1, NumDocAttivo - 1);
        if (numeroScelto > 0) NumDocAttivo = numeroScelto;
      }
      return true;
    };
    f.Intestatario = [this](RecArchivio* archivio, bool& nuovo, bool, bool) {
      nuovo = false;
      if (ChiaveDocAttiva.REC.NOMECLIFATT > 0) {
        TestataDocAttiva.REC.NOMECLIFATT = ChiaveDocAttiva.REC.NOMECLIFATT;
        return true;
      }
      if (!intestatarioScelto || archivio == nullptr || archivio->PE == nullptr) return false;
      nuovo = true;
      archivio->PElemtr = archivio->PE;
      ChiaveDocAttiva.REC.NOMECLIFATT = archivio->PE->CodiceInt;
      TestataDocAttiva.REC.NOMECLIFATT = archivio->PE->CodiceInt;
      InizializzaTestataNuova(true);
      TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("Rossi Srl");
      TestataDocAttiva.REC.PartitaIva = QStringLiteral("01234567897");
      return true;
    };
    f.Testata = [this](int& passo) {
      finestre << QStringLiteral("T");
      passo += testata.empty() ? 2 : testata.front();
      if (!testata.empty()) testata.pop_front();
    };
    f.DatiFE = [this](int& passo) {
      finestre << QStringLiteral("E");
      passo += datiFE.empty() ? -2 : datiFE.front();
      if (!datiFE.empty()) datiFE.pop_front();
    };
    f.UscitaSalvato = [this](const Documento& doc, int, int azione) {
      uscite.push_back({doc.Tipo, doc.Numero, azione, doc.Anno, doc.Bollettario});
    };
    f.InvioXml = [this] { finestre << QStringLiteral("Invio"); };
    f.FirmaXml = [this](int) { finestre << QStringLiteral("Firma"); };
  }

  // A row typed into the rows grid after its last row, marking the document changed.
  static std::function<void()> AggiungiRiga(const QString& codice, double quantita, double prezzo,
                                            double iva = 22) {
    return [=] {
      platform::Griglia& g = GrigliaDettaglio();
      const int riga = RigheUsateDettaglio() + 1;
      if (g.rowCount() <= riga) g.setRowCount(riga + 1);
      const auto numero = [](int codiceFormato, double valore) {
        QString testo;
        FormattaNumero(codiceFormato, false, testo, valore);
        return testo;
      };
      g.ImpostaCella(ColCodice(), riga, codice);
      g.ImpostaCella(ColDescrizione(), riga, QStringLiteral("Riga ") + codice);
      g.ImpostaCella(ColQuantita(), riga, numero(CodFormatoQuantita, quantita));
      g.ImpostaCella(ColPrezzo(), riga, numero(FormatoPrezzo(TipoDocAttivo), prezzo));
      g.ImpostaCella(ColIva(), riga, numero(CodFormatoIva, iva));
      SegnaDettaglioModificato(true);
    };
  }
  // The last row of the grid emptied.
  static void TogliUltimaRiga() { GrigliaDettaglio().Modello().Svuota(RigheUsateDettaglio(), 1); }
  // The codes of the grid's rows in use.
  static QStringList CodiciGriglia() {
    QStringList codici;
    for (int r = 1; r <= RigheUsateDettaglio(); ++r)
      codici << GrigliaDettaglio().Cella(ColCodice(), r);
    return codici;
  }

  // The document of that type, year, series and number as stored; false when missing.
  static bool Leggi(int tipo, int numero, int serie = 0) {
    TipoDocAttivo = tipo;
    ImpostaBollettario(serie);
    NumDocAttivo = numero;
    return LeggiDocumentoCompleto() && TestataDocAttiva.Stato2 != 'A' &&
           ChiaveDocAttiva.STATO1 == 'N';
  }
  static QStringList CodiciRighe() {
    QStringList codici;
    for (const ARTC* r = RigheDocAttivo; r != nullptr; r = r->Pasucc) codici << r->REC.CodArt;
    return codici;
  }
  static QString UltimoNumero(int tipo, int serie = 0) {
    TipoDocAttivo = tipo;
    ImpostaBollettario(serie);
    QStringList righe;
    platform::LeggiRigheTesto(NomeFileDoc(QStringLiteral("NID"), false), righe);
    return righe.value(0);
  }

  // The output asked for with a save, and the document it was handed.
  struct Uscita {
    int tipo;
    int numero;
    int azione;
    int anno;
    int serie;
  };

  std::deque<PassoDettaglio> dettaglio;
  std::deque<int> testata;
  std::deque<int> datiFE;
  std::vector<Uscita> uscite;
  QStringList finestre;
  int mostreDettaglio = 0;
  bool sceltaNumeroConfermata = true;
  bool intestatarioScelto = true;
  int numeroScelto = 0;
};

}  // namespace qo::test
