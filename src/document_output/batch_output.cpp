#include "document_output/batch_output.h"

#include "document_output/batch_posting.h"

#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/einvoice_file_names.h"
#include "documents/store/files/document_files.h"
#include "documents/store/files/document_lookups.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/document_einvoice.h"
#include "einvoice/window/document_xml_services.h"
#include "foundation/dates/dates.h"
#include "foundation/files/data_folders.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "office/mail/mail_window.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/placeholder.h"
#include "printing/engine/document_print.h"
#include "printing/layout/document_layout_file.h"
#include "printing/layout_services.h"
#include "printing/preview/page_preview.h"
#include "printing/print_layout_services.h"
#include "printing/printing_services.h"
#include "printing/values/document_values.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/file_helpers.h"
#include "registry/windows/record_editor.h"
#include "warehouse/pricelists/personal_price_lists.h"

#include <QDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QSet>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace qo {

namespace {

// The invoices of "crea XML" whose files are saved together (one wait for the disk each
// group); a crash loses at most the creations of one group, which are made again.
constexpr std::size_t FattureXmlPerGruppo = 500;

bool SoloNumeriAttivo(const DatiUscitaDoc& d) {
  return d.SoloNumeriVisibile && d.SoloNumeri && !d.ListaNumeri.trimmed().isEmpty();
}

const QString& ModuloDelNumero(const DatiUscitaDoc& d, int n) {
  return d.Moduli[static_cast<std::size_t>(std::clamp(n, 1, 6) - 1)];
}

bool Differita(const Rec_TestFatt2v& t) {
  return t.TipoDocForn2 == 2 || t.TipoDocForn2 == 10;
}

// Marks the document with output bit and saves its key and header when the bit changed.
void SegnaUscita(Documento& doc, int bit) {
  bool cambiato = false;
  ImpostaStatoUscita(doc.Testata.REC, bit, cambiato);
  if (!cambiato) return;
  // The key carries the same output bits as the header.
  doc.Chiave.StampatoDoc3 = doc.Testata.REC.StampatoDoc3;
  ScriviDocumento(doc, false, false);
}

}  // namespace

OpzioniStampaUscitaAttive::OpzioniStampaUscitaAttive(const DatiUscitaDoc& d)
    : peso_(OpzioniStampaDoc.NonStamparePeso),
      prezzi_(OpzioniStampaDoc.NonStamparePrezzi),
      totali_(OpzioniStampaDoc.NonStampareTotali),
      dimensioneMax_(MostraRettangoliDati) {
  OpzioniStampaDoc.NonStamparePeso = d.NonStamparePeso;
  OpzioniStampaDoc.NonStamparePrezzi = d.NonStamparePrezzi;
  OpzioniStampaDoc.NonStampareTotali = d.NonStampareTotali;
  MostraRettangoliDati = d.DimensioneMaxDati;
}

OpzioniStampaUscitaAttive::~OpzioniStampaUscitaAttive() {
  OpzioniStampaDoc.NonStamparePeso = peso_;
  OpzioniStampaDoc.NonStamparePrezzi = prezzi_;
  OpzioniStampaDoc.NonStampareTotali = totali_;
  MostraRettangoliDati = dimensioneMax_;
}

QStringList PeriodiUscita() {
  return {QStringLiteral(" < Qualsiasi > "),
          QStringLiteral("Gennaio"),
          QStringLiteral("Febbraio"),
          QStringLiteral("Marzo"),
          QStringLiteral("Aprile"),
          QStringLiteral("Maggio"),
          QStringLiteral("Giugno"),
          QStringLiteral("Luglio"),
          QStringLiteral("Agosto"),
          QStringLiteral("Settembre"),
          QStringLiteral("Ottobre"),
          QStringLiteral("Novembre"),
          QStringLiteral("Dicembre"),
          QStringLiteral("I° Trimestre"),
          QStringLiteral("II° Trimestre"),
          QStringLiteral("III° Trimestre"),
          QStringLiteral("IV° Trimestre"),
          QStringLiteral("Intero Anno"),
          QStringLiteral("Avantieri"),
          QStringLiteral("Ieri"),
          QStringLiteral("Oggi"),
          QStringLiteral("Domani "),
          QStringLiteral("Dopodomani")};
}

DatiUscitaDoc DatiUscitaIniziali(int tipo, int anno, int serie, int modo) {
  DatiUscitaDoc d;
  d.Tipo = tipo;
  d.Anno = anno;
  d.Bollettario = serie;
  d.Modo = modo;
  CaricaParamDoc(tipo, serie, NomeFileSysDoc(tipo, serie));
  d.Moduli = {ModuloStampa1, ModuloStampa2, ModuloStampa3,
              ModuloStampa4, ModuloStampa5, ModuloStampa6};
  d.ModuloSelezionato = ModuloPredefinito >= 1 && ModuloPredefinito <= 6 ? ModuloPredefinito : 3;
  for (int n = 1; n <= 6; ++n)
    d.ModuliExtra[static_cast<std::size_t>(n - 1)] =
        n != d.ModuloSelezionato && (ModuliDaStampare & (1 << (6 - n))) != 0;
  d.Copie = std::max(1, NumeroCopie);
  // "il peso" shows only when the articles have a weight field; it keeps the last choice.
  d.NonStamparePeso = NumCampoAttivo(ArchivioArticoli, 48) > 0 && StampaDocNoPesoOk;
  // With "Solo totali" the prices are never printed and the totals always are.
  if (SoloTotaliInStampa) {
    d.NonStamparePrezzi = true;
    d.NonStampareTotali = false;
  }
  const bool automatismi = (Modulo1Differite2Immediate && tipo == TipoDocFattura) ||
                           (GestioneRitenuta && Modulo6RitenutaAcconto) || CampoNomeModulo > 0;
  d.DisabilitaVisibile = automatismi;
  // A hidden "Disabilita" is checked.
  d.Disabilita = !automatismi;
  const std::optional<int> prossimo = ProssimoNumeroDoc(tipo, anno, serie);
  d.UltimoNumero = prossimo ? std::max(0, *prossimo - 1) : 0;
  d.Numero = d.DaNumero = d.ANumero = d.UltimoNumero;
  ImpostaSpunteContabilizzazione(d, 255);
  d.RegistrazioniPnota = CaricaParametriPnota(QString());
  // The grouping shows in the print operation only, and then takes the "sempre" choice.
  d.Raggruppa = modo == 1 && StampaDocRaggruppaOk;
  d.DimensioneMaxDati = MostraRettangoliDati;
  if (d.Numero > 0)
    if (const std::optional<Documento> doc = LeggiDocumento(tipo, anno, serie, d.Numero))
      d.CreaAnchePdf = CreaAnchePdfDocumento(modo, doc->Testata.REC);
  return d;
}

QList<int> NumeriElenco(const QString& lista) {
  QList<int> numeri;
  for (const QString& parola : lista.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int n = parola.toInt(&ok);
    numeri << (ok ? n : 0);
  }
  return numeri;
}

bool FiltroUscitaAttivo(const DatiUscitaDoc& d) {
  return (d.PeriodoVisibile && d.Periodo > 0) || SoloNumeriAttivo(d);
}

bool ScegliDocumenti(const DatiUscitaDoc& d, int& primo, int& ultimo) {
  if (FiltroUscitaAttivo(d)) {
    if (SoloNumeriAttivo(d)) {
      primo = d.UltimoNumero;
      ultimo = 1;
      for (const int n : NumeriElenco(d.ListaNumeri)) {
        if (n > 0 && n < primo) primo = n;
        ultimo = std::max(ultimo, n);
      }
    } else {
      primo = 1;
      ultimo = d.UltimoNumero;
    }
  } else if (d.UnSoloDocumento) {
    primo = ultimo = d.Numero;
  } else {
    primo = d.DaNumero;
    ultimo = d.ANumero;
  }
  return ultimo < primo;
}

bool NumeroNellElenco(const DatiUscitaDoc& d, int n) {
  if (!d.SoloNumeriVisibile || !d.SoloNumeri) return true;
  return (QLatin1Char(' ') + d.ListaNumeri + QLatin1Char(' '))
      .contains(QLatin1Char(' ') + QString::number(n) + QLatin1Char(' '));
}

std::optional<Documento> LeggiDocumentoUscita(const DatiUscitaDoc& d, int n) {
  if (n < 1) return std::nullopt;
  std::optional<Documento> doc;
  const Documento* dato = d.DocumentoDato;
  if (dato != nullptr && dato->Numero == n && dato->Tipo == d.Tipo && dato->Anno == d.Anno &&
      dato->Bollettario == d.Bollettario) {
    // Just saved by the caller: live, its key written from its header.
    doc = *d.DocumentoDato;
    if (doc->Testata.REC.NOMECLIFATT <= 0) return std::nullopt;
  } else {
    doc = LeggiDocumento(d.Tipo, d.Anno, d.Bollettario, n);
    if (!doc || doc->Chiave.STATO1 != 'N' || doc->Chiave.REC.NOMECLIFATT <= 0) return std::nullopt;
  }
  // A type that updates the personalised price lists at print time only does it as each
  // sales document is output (never from a credit note), from that document's rows.
  const Rec_TestFatt2v& t = doc->Testata.REC;
  if (DocDiVendita(d.Tipo) && ListiniSoloInStampa && AggiornaListiniPers > 0 && !t.NotaCreditoOk &&
      t.NOMECLIFATT > 0)
    AggiornaListiniPersonalizzati(*doc, t.NOMECLIFATT, t.DGG, t.DMM, t.DAA);
  return doc;
}

bool DocumentoNelPeriodo(const DatiUscitaDoc& d, const Rec_TestFatt2v& t) {
  if (!FiltroUscitaAttivo(d) || !d.PeriodoVisibile || d.Periodo == 17) return true;
  const int p = d.Periodo;
  if (p >= 1 && p <= 12) return t.DMM == p;
  if (p >= 13 && p <= 16) {
    const int primoMese = (p - 13) * 3 + 1;
    return t.DMM >= primoMese && t.DMM <= primoMese + 2;
  }
  if (p >= 18 && p <= 22) {
    int g = 0, m = 0, a = 0;
    DataLavoroPiuGiorni(p - 20, g, m, a);
    return t.DGG == g && t.DMM == m && t.DAA == a;
  }
  return true;
}

bool PerOgniDocumentoSelezionato(const DatiUscitaDoc& d,
                                 const std::function<bool(Documento&)>& azione) {
  int primo = 0, ultimo = 0;
  if (ScegliDocumenti(d, primo, ultimo)) return true;
  for (int n = std::max(1, primo); n <= ultimo; ++n) {
    if (!NumeroNellElenco(d, n)) continue;
    std::optional<Documento> doc = LeggiDocumentoUscita(d, n);
    if (!doc || !DocumentoNelPeriodo(d, doc->Testata.REC) || !AccessoDocumento(doc->Testata.REC))
      continue;
    if (!azione(*doc)) return false;
  }
  return true;
}

QString NomeModuloStampa(const DatiUscitaDoc& d, const Documento& doc, int n, bool pdf,
                         bool estensione) {
  QString nome;
  const Rec_TestFatt2v& t = doc.Testata.REC;
  if (!(d.DisabilitaVisibile && d.Disabilita)) {
    if (n == 0 && CampoNomeModulo >= 1 && CampoNomeModulo <= 33) {
      nome = t.RISPOSTE3[CampoNomeModulo].trimmed();
    } else {
      bool ritenutaAmmessa = true;
      if (n == 0) n = d.ModuloSelezionato;
      if (Modulo1Differite2Immediate && d.Tipo == TipoDocFattura && (n == 1 || n == 2)) {
        n = Differita(t) ? 1 : 2;
        ritenutaAmmessa = n == 1;
      }
      if (ritenutaAmmessa && GestioneRitenuta && Modulo6RitenutaAcconto && t.PercRitAcc != 0) n = 6;
    }
  }
  if (nome.trimmed().isEmpty()) {
    if (n == 0) n = d.ModuloSelezionato;
    nome = ModuloDelNumero(d, n >= 1 && n <= 5 ? n : 6);
  }
  if (pdf) nome += QStringLiteral("_Pdf");
  if (nome.trimmed().isEmpty()) nome = QStringLiteral("Vuoto");
  if (estensione)
    nome = QFileInfo(nome).completeSuffix().compare(QLatin1String("Pdp"), Qt::CaseInsensitive) == 0
               ? nome
               : nome + QStringLiteral(".Pdp");
  return nome;
}

bool ModuloPerDocumento(const DatiUscitaDoc& d) {
  if (d.DisabilitaVisibile && d.Disabilita) return false;
  if (Modulo1Differite2Immediate && d.Tipo == TipoDocFattura &&
      (d.ModuloSelezionato == 1 || d.ModuloSelezionato == 2))
    return true;
  if (GestioneRitenuta && Modulo6RitenutaAcconto) return true;
  return CampoNomeModulo >= 1 && CampoNomeModulo <= 33;
}

QString PercorsoModulo(const QString& nome) {
  const QString negliArchivi = PercorsoCompleto(DirArchivi, nome);
  if (platform::EsisteFile(negliArchivi)) return platform::TrovaPercorso(negliArchivi);
  const QString neiModuli = PercorsoCompleto(DirModuli, nome);
  if (platform::EsisteFile(neiModuli)) return platform::TrovaPercorso(neiModuli);
  return negliArchivi;
}

QString NomeModuloAnteprima(const DatiUscitaDoc& d, const Documento& doc, int n) {
  if (d.AnteprimaVersionePdf) {
    const QString variante = NomeModuloStampa(d, doc, n, true, true);
    if (platform::EsisteFile(PercorsoCompleto(DirArchivi, variante))) return variante;
  }
  return NomeModuloStampa(d, doc, n, false, true);
}

bool AutomatismoDifferiteImmediate(const DatiUscitaDoc& d) {
  return Modulo1Differite2Immediate && d.Tipo == TipoDocFattura;
}

bool AutomatismoRitenuta() {
  return GestioneRitenuta && Modulo6RitenutaAcconto;
}

bool AutomatismoNomeInTestata() {
  return CampoNomeModulo > 0;
}

QString EtichettaModulo(const DatiUscitaDoc& d, int n) {
  const QString& nome = ModuloDelNumero(d, n);
  QString descrizione =
      nome.trimmed().isEmpty()
          ? QString()
          : LeggiNoteModulo(PercorsoModulo(nome + QStringLiteral(".Pdp"))).trimmed();
  if ((n == 1 || n == 2) && AutomatismoDifferiteImmediate(d) && !d.Disabilita) {
    if (descrizione.isEmpty())
      descrizione = n == 1 ? QStringLiteral("(Modulo Fattura Differita)")
                           : QStringLiteral("(Modulo Fattura Immediata)");
    else
      descrizione.prepend(n == 1 ? QStringLiteral("(F.Differita) -> ")
                                 : QStringLiteral("(F.Immediata) -> "));
  }
  return descrizione;
}

bool SalvaModuloPredefinito(const DatiUscitaDoc& d, bool aggiornaDatiAggiuntivi,
                            bool rispostePredefinite) {
  const QString file = NomeFileSysDoc(d.Tipo, d.Bollettario);
  // Another station may have changed the type meanwhile: its other values are kept.
  if (ModoRete) CaricaParamDoc(d.Tipo, d.Bollettario, file);
  int maschera = 0;
  for (int n = 1; n <= 6; ++n)
    if (d.ModuliExtra[static_cast<std::size_t>(n - 1)] && n != d.ModuloSelezionato)
      maschera |= 1 << (6 - n);
  ModuliDaStampare = maschera;
  QString* nomi[] = {&ModuloStampa1, &ModuloStampa2, &ModuloStampa3,
                     &ModuloStampa4, &ModuloStampa5, &ModuloStampa6};
  for (int n = 0; n < 6; ++n) *nomi[n] = d.Moduli[static_cast<std::size_t>(n)];
  ModuloPredefinito = d.ModuloSelezionato;
  if (aggiornaDatiAggiuntivi)
    CaricaNomiDatiAggiuntivi(ModuloDelNumero(d, d.ModuloSelezionato), QStringLiteral("Pdp"),
                             rispostePredefinite);
  return SalvaParamDoc(file);
}

QString NomeFileDocumentoDi(const Documento& doc, int schema) {
  return NomeFileDocumento(doc, schema);
}

QStringList CreaPdfDocumenti(const DatiUscitaDoc& d, int modulo, int destinazione,
                             int sceltaCartella, bool conferma, int schema) {
  const OpzioniStampaUscitaAttive opzioni(d);
  QStringList scritti;
  int primo = 0, ultimo = 0;
  if (ScegliDocumenti(d, primo, ultimo)) return scritti;
  for (int n = std::max(1, primo); n <= ultimo; ++n) {
    if (!NumeroNellElenco(d, n)) continue;
    std::optional<Documento> doc = LeggiDocumentoUscita(d, n);
    if (!doc || !DocumentoNelPeriodo(d, doc->Testata.REC) || !AccessoDocumento(doc->Testata.REC) ||
        doc->Testata.REC.NOMECLIFATT <= 0)
      continue;
    MailInviataAutomaticaOk = true;
    const QString base = NomeFileDocumentoDi(*doc, schema);
    QString file;
    if (destinazione == 0) {
      file = ChiediNomePdf(base);
      if (file.isEmpty()) break;
    } else {
      const QString cartella =
          destinazione == 1 && sceltaCartella != 0 ? CartellaDocumentiPdf() : CartellaScambio();
      if (!CreaCartellaSeManca(cartella)) {
        MostraErrore(QStringLiteral("La cartella ") + cartella +
                     QStringLiteral(" non può essere creata"));
        break;
      }
      file = PercorsoCompleto(cartella, base + QStringLiteral(".pdf"));
    }
    NomeFilePdfStampa = file;
    const QString nomeModulo = NomeModuloStampa(d, *doc, modulo, false, true);
    if (!StampaConModulo(*doc, PercorsoModulo(nomeModulo), false, true, 0, d.Raggruppa, true))
      break;
    scritti << file;
    UltimoFileCreato = file;
    UltimoFileDocumento = file;
    if (destinazione == 0) {
      if (d.UnSoloDocumento)
        MostraFileCreato(QStringLiteral("File ") + file + QStringLiteral(" creato"));
      else if (n == ultimo)
        MostraFileCreato(QStringLiteral("Creati ") + QString::number(ultimo - primo + 1) +
                         QStringLiteral(" file in ") + QFileInfo(file).absolutePath());
    }
    if (conferma && (sceltaCartella == 0 || sceltaCartella == 2) && ChiediMailInviata(QString()))
      SegnaUscita(*doc, sceltaCartella == 0 ? 2 : 3);
  }
  return scritti;
}

void CreaPdfConStampa(const DatiUscitaDoc& d) {
  if (d.CreaAnchePdf) CreaPdfDocumenti(d, 0, 1, 1, false, 0);
}

void CreaPdfDaFinestra(const DatiUscitaDoc& d, bool inCartellaDocumento) {
  const int destinazione = d.UnSoloDocumento && !inCartellaDocumento ? 0 : 1;
  CreaPdfDocumenti(d, 0, destinazione, 0, true, 0);
  CreaPdfConStampa(d);
  for (int n = 1; n <= 6; ++n)
    if (d.ModuliExtra[static_cast<std::size_t>(n - 1)] && n != d.ModuloSelezionato)
      CreaPdfDocumenti(d, n, destinazione, 0, false, n);
  ContabilizzaDopoInvio(d, ContabilizzaInPdf);
  if (!d.UnSoloDocumento && !inCartellaDocumento && !UltimoFileCreato.isEmpty())
    MostraTesto(QStringLiteral("I documenti in PDF sono stati creati nella cartella ") +
                QFileInfo(UltimoFileCreato).absolutePath());
}

bool CreaPdfInCartellaDocumento(const DatiUscitaDoc& d) {
  UltimoFileCreato.clear();
  CreaPdfDaFinestra(d, true);
  if (UltimoFileCreato.isEmpty() || !platform::EsisteFile(UltimoFileCreato)) return false;
  const std::optional<Documento> doc = LeggiDocumentoUscita(d, d.Numero);
  if (!doc) return false;
  QString cartella;
  if (!CartellaDocumento(*doc, doc->Testata.REC.ALFN_FATT2, cartella, true)) return false;
  const QString copia = PercorsoCompleto(cartella, QFileInfo(UltimoFileCreato).fileName());
  if (!CopiaFile(UltimoFileCreato, copia)) {
    MostraErrore(QStringLiteral("Il file ") + UltimoFileCreato +
                 QStringLiteral(" non è stato copiato nella cartella ") + cartella);
    return false;
  }
  return true;
}

bool AnteprimaDocumentoUscita(const DatiUscitaDoc& d) {
  RichiestaModificaModulo = false;
  const int n = d.UnSoloDocumento ? d.Numero : d.DaNumero;
  const std::optional<Documento> doc = LeggiDocumentoUscita(d, n);
  if (!doc || !AccessoDocumento(doc->Testata.REC)) return false;
  bool mostrata = false;
  {
    const OpzioniStampaUscitaAttive opzioni(d);
    // The preview shows what the print would: equal articles grouped when asked.
    Documento mostrato = *doc;
    if (d.Raggruppa) ServiziStampa().RaggruppaRigheStampa(mostrato.Righe);
    NomeImmagineAnteprima = NomeTipoDoc(d.Tipo) + QLatin1Char(' ') +
                            QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) +
                            QLatin1Char('-') +
                            QStringLiteral("%1").arg(d.Anno % 100, 2, 10, QLatin1Char('0'));
    mostrata = AnteprimaDocumento(mostrato, PercorsoModulo(NomeModuloAnteprima(d, mostrato, 0)),
                                  0, true);
  }
  // "Modifica Modulo" chosen in the preview: the layout editor on the selected module, with
  // the type and series of the document shown (not the editor's).
  if (mostrata && RichiestaModificaModulo)
    ApriEditorModulo(ModuloDelNumero(d, d.ModuloSelezionato), QStringLiteral("Pdp"), 0,
                     BloccaDatiAggiuntivi, d.Tipo, d.Bollettario);
  return mostrata;
}

bool CreaAnchePdfDocumento(int modo, const Rec_TestFatt2v& testata) {
  if (modo != 1) return false;
  return testata.StampatoDoc3 != 0 ? PdfAutomatico == 2 : PdfAutomatico > 0;
}

int InviaDocumentiPec(const DatiUscitaDoc& d) {
  int inviati = 0;
  int primo = 0, ultimo = 0;
  if (ScegliDocumenti(d, primo, ultimo)) return inviati;
  for (int n = std::max(1, primo); n <= ultimo; ++n) {
    if (!NumeroNellElenco(d, n)) continue;
    std::optional<Documento> doc = LeggiDocumento(d.Tipo, d.Anno, d.Bollettario, n);
    if (!doc || !AccessoDocumento(doc->Testata.REC)) continue;
    const bool inviato = InviaXmlDoc(*doc);
    ++inviati;
    // A document sent and confirmed is posted when the type asks for it: that document only,
    // not the whole selection once per sending.
    if (inviato && ContabilizzaInPec && ChiediMailInviata(QString())) {
      DatiUscitaDoc questo = d;
      questo.UnSoloDocumento = true;
      questo.Numero = n;
      questo.SoloNumeri = false;
      questo.Periodo = 0;
      ContabilizzaDopoInvio(questo, ContabilizzaInPec);
    }
  }
  return inviati;
}

QList<int> CreaXmlDocumenti(const DatiUscitaDoc& d) {
  QList<int> creati;
  int primo = 0, ultimo = 0;
  if (ScegliDocumenti(d, primo, ultimo)) return creati;
  // The run's own e-invoice record: each document's data are loaded over what the document
  // before left, as the window's one record always was.
  DatiFatturaElettronica dati;
  // Each document looks up the same files under another case (the style sheets of the year
  // folder, the stores): each folder is read once for the run, and again only when it changed.
  const platform::SessioneNomiCartelle nomiCartelle;
  // What a creation may change in a document's header: a document whose e-invoice fields are
  // as they were is not saved again. Only these are kept, not a copy of the whole header.
  struct CampiFatturaElettronica {
    QString sFattutaPa;
    QString sDati_SdI;
    QString nf_Xml;
    decltype(Rec_TestFatt2v::Tp_0no_1PA_2B2B) tipo{};
    CampiFatturaElettronica() = default;
    explicit CampiFatturaElettronica(const Rec_TestFatt2v& t)
        : sFattutaPa(t.sFattutaPa),
          sDati_SdI(t.sDati_SdI),
          nf_Xml(t.nf_Xml),
          tipo(t.Tp_0no_1PA_2B2B) {}
    bool Uguali(const Rec_TestFatt2v& t) const {
      return t.sFattutaPa == sFattutaPa && t.sDati_SdI == sDati_SdI && t.nf_Xml == nf_Xml &&
             t.Tp_0no_1PA_2B2B == tipo;
    }
  };
  // The documents are created in groups (ApriLottoCreaXml), each group one act: the group's
  // files are saved together first, then the documents that name them (saved together), then
  // the phase records. A program stopped at any point, or a write refused inside the act,
  // leaves every document of the group as it was and none of its files; a document whose own
  // file could not be saved is not created, names no file and is left as it was.
  struct Aperto {
    Documento doc;
    CampiFatturaElettronica prima;
    int creazione = -1;  // its creation in the group, -1 none
  };
  std::vector<Aperto> gruppo;
  const auto concludi = [&] {
    std::vector<bool> creatiNelGruppo;
    QList<int> numeriCreati;
    {
      // The act names the group's documents, so that a group given up says which they are.
      QStringList numeri;
      for (const Aperto& a : gruppo)
        if (a.creazione >= 0) numeri << QString::number(a.doc.Numero);
      const QString quali = numeri.size() <= 10 ? numeri.join(QStringLiteral(" "))
                                                : QStringLiteral("dal N. ") + numeri.front() +
                                                      QStringLiteral(" al N. ") + numeri.back();
      AttoUnico atto(QStringLiteral("Creazione XML dei documenti ") + quali);
      const std::vector<bool> salvati = SalvaFileLottoCreaXml();
      std::vector<Documento*> daSalvare;
      for (Aperto& a : gruppo) {
        Rec_TestFatt2v& t = a.doc.Testata.REC;
        // A creation whose file was not saved leaves its document as it was.
        if (a.creazione >= 0 && !salvati[std::size_t(a.creazione)]) continue;
        // The create command names the file in the header before writing it: a creation that
        // made no file (errors, no memory) does not leave its document naming one.
        if (a.creazione < 0) t.nf_Xml = a.prima.nf_Xml;
        if (!a.prima.Uguali(t)) daSalvare.push_back(&a.doc);
      }
      const std::vector<bool> esiti = SalvaDocumentiInLotto(daSalvare);
      // A document that could not be saved (the person was told) would leave a file that
      // nothing names: the group is given up whole.
      const bool documentiSalvati =
          std::all_of(esiti.begin(), esiti.end(), [](bool b) { return b; });
      std::vector<bool> registra(salvati.size(), false);
      for (const Aperto& a : gruppo) {
        if (a.creazione < 0 || !salvati[std::size_t(a.creazione)]) continue;
        registra[std::size_t(a.creazione)] = true;
        numeriCreati << a.doc.Numero;
      }
      if (documentiSalvati) RegistraFasiLottoCreaXml(registra);
      creatiNelGruppo = registra;
      // An act undone (a write refused) leaves every document of the group as it was.
      if (!documentiSalvati) atto.Annulla();
      if (!documentiSalvati || !atto.Concludi()) {
        creatiNelGruppo.assign(creatiNelGruppo.size(), false);
        numeriCreati.clear();
      }
    }
    creati << numeriCreati;
    ConcludiLottoCreaXml(creatiNelGruppo);
    gruppo.clear();
  };
  ApriLottoCreaXml();
  for (int n = std::max(1, primo); n <= ultimo; ++n) {
    if (!NumeroNellElenco(d, n)) continue;
    std::optional<Documento> doc = LeggiDocumento(d.Tipo, d.Anno, d.Bollettario, n);
    if (!doc || !AccessoDocumento(doc->Testata.REC)) continue;
    Aperto a{std::move(*doc), CampiFatturaElettronica(), -1};
    a.prima = CampiFatturaElettronica(a.doc.Testata.REC);
    if (ApriDocXml(a.doc, dati, 1)) a.creazione = CreazioneInLottoDellaFinestra();
    gruppo.push_back(std::move(a));
    if (gruppo.size() >= FattureXmlPerGruppo) {
      concludi();
      ApriLottoCreaXml();
    }
  }
  concludi();
  return creati;
}

QString MessaggioXmlCreati(const DatiUscitaDoc& d, const QList<int>& creati) {
  if (creati.isEmpty()) return QString();
  if (d.UnSoloDocumento)
    return QStringLiteral("Il documento ") + InteroInTesto(creati.front()) +
           QStringLiteral(" è stato creato in formato XML");
  QString elenco;
  for (const int n : creati) elenco = UnisciSePrimo(elenco, QStringLiteral(" ")) + QString::number(n);
  return QStringLiteral("I documenti [") + elenco + QStringLiteral("] sono stati creati in formato XML");
}

QList<int> AvviaCreazioneXml(const DatiUscitaDoc& d) {
  const QList<int> creati = CreaXmlDocumenti(d);
  const QString messaggio = MessaggioXmlCreati(d, creati);
  if (!messaggio.isEmpty()) MostraTesto(messaggio);
  return creati;
}

int InviaDocumentiEmail(const DatiUscitaDoc& d, int tipoMail) {
  int inviati = 0;
  int primo = 0, ultimo = 0;
  if (ScegliDocumenti(d, primo, ultimo)) return inviati;
  // Each module's files, by the path a document's PDF gets: a document is sent its own
  // files only, whatever documents the writing skipped.
  QSet<QString> scritti;
  for (const QString& f : CreaPdfDocumenti(d, 0, 2, 2, false, 0)) scritti.insert(f);
  std::array<QSet<QString>, 6> extra;
  for (int m = 1; m <= 6; ++m)
    if (d.ModuliExtra[static_cast<std::size_t>(m - 1)] && m != d.ModuloSelezionato)
      for (const QString& f : CreaPdfDocumenti(d, m, 2, 2, false, m))
        extra[static_cast<std::size_t>(m - 1)].insert(f);
  int ultimoEsito = 0;
  for (int n = std::max(1, primo); n <= ultimo; ++n) {
    if (!NumeroNellElenco(d, n)) continue;
    std::optional<Documento> doc = LeggiDocumentoUscita(d, n);
    if (!doc || !DocumentoNelPeriodo(d, doc->Testata.REC)) continue;
    RecArchivio* archivio = nullptr;
    const QString indirizzo = EmailIntestatarioDoc(*doc, archivio);
    MailInviataAutomaticaOk = true;
    QString allegati;
    const QString principale =
        PercorsoCompleto(DirScambio, NomeFileDocumentoDi(*doc, 0) + QStringLiteral(".pdf"));
    if (scritti.contains(principale)) allegati += FormattaCampo(principale);
    for (int m = 1; m <= 6; ++m) {
      const QString f =
          PercorsoCompleto(DirScambio, NomeFileDocumentoDi(*doc, m) + QStringLiteral(".pdf"));
      if (extra[static_cast<std::size_t>(m - 1)].contains(f)) allegati += FormattaCampo(f);
    }
    // The mail text of the type and of the chosen series.
    const QString datiEmail = NomeFileDatiEmail(*doc);
    ultimoEsito =
        ApriFinestraEmail(indirizzo, QString(), QString(), archivio, ElementoAttivo, tipoMail,
                          false, n < ultimo, datiEmail, allegati, QString(), QString(), d.Tipo);
    if (ultimoEsito == 0) break;
    ++inviati;
    if (ChiediMailInviata(QString())) SegnaUscita(*doc, 3);
  }
  if (ultimoEsito == 1) ContabilizzaDopoInvio(d, ContabilizzaInMail);
  return inviati;
}

QString PaginaHelpUscita(int modo, int tipo) {
  switch (modo) {
    case 0:
      if (tipo == TipoDocFattura) return QStringLiteral("vendite\\esporta_fatture.html");
      if (tipo >= 2 && tipo <= 4) return QStringLiteral("vendite\\esporta_documenti.html");
      if (tipo >= 5 && tipo <= 7)
        return QStringLiteral("acquisti\\esporta_documenti_acquisti.html");
      return QString();
    case 2:
    case 9:
      return QStringLiteral("vendite\\crea_file_filconad.html");
    case 3:
      return QStringLiteral("vendite\\crea_formato_ele_xml.html");
    case 6:
      return QStringLiteral("vendite\\crea_doc_pdf.html");
    case 7:
      return QStringLiteral("vendite\\invia_doc_mail.html");
    default:
      break;
  }
  static const char* const perTipo[] = {
      "vendite\\stampa_fatture.html",     "vendite\\stampa_ddt.html",
      "vendite\\stampa_ordine.html",      "vendite\\stampa_preventivi.html",
      "acquisti\\stampa_fat_ac.html",     "acquisti\\stampa_ddt_ac.html",
      "acquisti\\stampa_ordine_forn.html"};
  if (tipo >= 1 && tipo <= 7) return QString::fromLatin1(perTipo[tipo - 1]);
  return QString();
}

}  // namespace qo
