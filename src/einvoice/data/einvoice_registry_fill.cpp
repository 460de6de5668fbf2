#include "einvoice/data/einvoice_registry_fill.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/einvoice_file_names.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/data/optional_blocks.h"
#include "einvoice/document_einvoice.h"
#include "einvoice/tables/einvoice_code_tables.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/values/placeholders.h"

namespace qo {

namespace {

const QStringList& VociDi(ListaFE lista) {
  switch (lista) {
    case ListaFE::TipoDocumento: return VociTipoDocumentoOrdinaria();
    case ListaFE::CondizioniPagamento: return VociCondizioniPagamento();
    case ListaFE::ModalitaPagamento: return VociModalitaPagamento();
    case ListaFE::TipoRitenuta: return VociTipoRitenuta();
    case ListaFE::CausalePagamento: return VociCausalePagamento();
    case ListaFE::TipoCassa: return VociTipoCassa();
    case ListaFE::Natura: return VociNaturaIva();
    case ListaFE::Esigibilita: return VociEsigibilitaIva();
  }
  return VociModalitaPagamento();
}
int SelezionaPredefinita(ListaFE lista, const QString& testo, int selezione) {
  return SelezionaVoceLista(VociDi(lista), testo, selezione);
}
QString TestoVocePredefinito(ListaFE lista, int posizione) {
  return VoceLista(VociDi(lista), posizione);
}
QString DescrizionePagamentoTipo(const DatiFatturaElettronica& d, int riga) {
  return DescrizionePagamento(d, riga, DatiPagamentoFE);
}

SelezioneVociFE SelezionePredefinita() {
  return {SelezionaPredefinita, SelezionaModalitaPagamentoDaTesto, TestoVocePredefinito,
          DescrizionePagamentoTipo};
}

QString Campo(const ValoriControparteFE& a, int numero, bool& presente) {
  const auto it = a.campi.find(numero);
  presente = it != a.campi.end();
  return presente ? (a.trovata ? it->second : QString()) : QString();
}

bool NonVuoto(const QString& s) { return !TestoVuoto(s); }

}  // namespace

SelezioneVociFE SelezioneVociFEInstallata = SelezionePredefinita();

void AzzeraStatoCompilazioneFE() { SelezioneVociFEInstallata = SelezionePredefinita(); }

int SelezioneNumericaVoceFE(const QString& testo, int selezione) {
  const QString t = testo.trimmed();
  if (t.isEmpty()) return selezione;
  bool ok = false;
  const int n = t.toInt(&ok);
  return ok && n > 0 ? n - 1 : selezione;
}

void DividiDataOraFE(const QString& testo, QString& data, QString& ora, QString& minuti) {
  const QString t = testo.trimmed();
  data = t.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
  ora.clear();
  minuti.clear();
  const qsizetype p = t.indexOf(QLatin1Char(':'));
  if (p >= 0) {
    ora = t.mid(std::max<qsizetype>(0, p - 2), std::min<qsizetype>(2, p)).trimmed();
    minuti = t.mid(p + 1, 2).trimmed();
  }
}

void CompilaDatiFE(const ValoriControparteFE& a, const ContestoCompilazioneFE& c, bool iniziale,
                   const SelezioneVociFE& sel, DatiFatturaElettronica& d, QString (&banca)[6],
                   int& esigibilita) {
  if (iniziale) {
    d.Ed_ProgrFile1 = c.vendita ? c.progressivoFile : QString();
    d.Ed_NumInvio1 = c.vendita ? c.progressivoInvio : QString();
  }
  bool presente = false;
  QString v = Campo(a, 49, presente);
  if (presente) d.CheckBox_Fis6 = v.startsWith(QLatin1Char('S'), Qt::CaseInsensitive);
  v = Campo(a, 57, presente);
  if (!c.vendita)
    d.RadioButton_UPA6 = false;
  else if (presente)
    d.RadioButton_UPA6 = !v.trimmed().startsWith(QLatin1Char('P'), Qt::CaseInsensitive);
  d.RadioButton_Prv6 = !d.RadioButton_UPA6;
  v = Campo(a, 50, presente);
  d.Ed_IT6 = CodiceNazioneDef(presente ? v : d.Ed_IT6);
  v = Campo(a, 51, presente);
  if (presente) d.Ed_TitOnor6 = v;
  v = Campo(a, 52, presente);
  if (presente) d.Ed_NumEori6 = v;
  // A self-invoice issued by the customer keeps the recipient data of the document.
  if (!(d.RadioGroup_16 == 1 && d.CheckBox_Autofat)) {
    v = Campo(a, 58, presente);
    if (presente) d.Ed_PecCl1 = v;
    v = Campo(a, 53, presente);
    if (presente) d.Ed_CodUf1 = v;
  }
  if (a.stabilePresente) {
    QString* s[] = {&d.Ed_1431_Ind, &d.Ed_1433_Cap, &d.Ed_1434_Cit, &d.Ed_1435_Prov, &d.Ed_1436_Naz};
    for (int i = 0; i < 5; ++i) *s[i] = a.trovata ? a.stabile[i] : QString();
  }
  if (a.rappresentantePresente) {
    QString* s[] = {&d.Ed_14411_IdP, &d.Ed_14412_Iva, &d.Ed_1442_RagSoc, &d.Ed_1443_Nome,
                    &d.Ed_1444_Cogn};
    for (int i = 0; i < 5; ++i) *s[i] = a.trovata ? a.rappresentante[i] : QString();
  }
  d.CheckBox_143_StabOrg = NonVuoto(d.Ed_1431_Ind);
  d.CheckBox_144_RapprIt = NonVuoto(d.Ed_14412_Iva);
  if (!iniziale) return;

  d.Ed_Rif_126 = c.rifAmministrazione;
  d.CheckBox_Dett = c.codiceArticolo;
  d.CheckBox_CodArt5 = c.codiceArticolo;
  d.Cbt_TipCod5 = c.tipoCodice;
  for (QString& b : banca) b.clear();

  for (int n = 1; n <= 38; ++n) {
    const QString r = c.risposte[n].trimmed();
    if (r.isEmpty()) continue;
    QString ora, minuti, data;
    switch (n) {
      case 1: d.Ed_21162 = r; break;
      case 2: d.Cbt_Divisa4 = r; break;
      case 3: case 4: case 5: d.StringGrid_Causale.ImpostaCella(1, n - 2, r); break;
      case 6: d.Ed_Rif_126 = r; break;
      case 7: d.Cb_TipoPag6 = sel.voce(ListaFE::CondizioniPagamento, r, d.Cb_TipoPag6); break;
      case 8: d.Cb_CondPag6 = sel.voce(ListaFE::ModalitaPagamento, r, d.Cb_CondPag6); break;
      case 9: banca[0] = r; break;
      case 10: banca[1] = r; break;
      case 11: banca[4] = r; break;
      case 12: d.Ed_2192 = r; break;
      case 13: d.Ed_2193 = r; break;
      case 14: d.Ed_2195 = r; break;
      case 15:
        DividiDataOraFE(r, data, ora, minuti);
        d.Ed_2199d = data;
        d.Ed_2199o = ora;
        d.Ed_2199m = minuti;
        break;
      case 16: d.Ed_21910 = r.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty); break;
      case 17:
        DividiDataOraFE(r, data, ora, minuti);
        d.Ed_21913d = data;
        d.Ed_21913o = ora;
        d.Ed_21913m = minuti;
        break;
      case 18: d.Ed_ITV = r; break;
      case 19: d.Ed_PivaV = r; break;
      case 20: d.Ed_CognV = r; break;
      case 21: d.Ed_NomeV = r; break;
      case 22: d.Ed_21914 = r; break;
      case 23: d.Cb_TipDoc4 = sel.voce(ListaFE::TipoDocumento, r, d.Cb_TipDoc4); break;
      case 24: d.Cb_TipRit4 = sel.voce(ListaFE::TipoRitenuta, r, d.Cb_TipRit4); break;
      case 25: d.Cb_CasPag4 = sel.voce(ListaFE::CausalePagamento, r, d.Cb_CasPag4); break;
      case 26: d.Cb_TpCas4 = sel.voce(ListaFE::TipoCassa, r, d.Cb_TpCas4); break;
      case 27: d.Cb_EsCas4 = sel.voce(ListaFE::Natura, r, d.Cb_EsCas4); break;
      case 28: d.Ed_RifAmm4 = r; break;
      case 29: d.Cb_EsigIva5 = sel.voce(ListaFE::Esigibilita, r, d.Cb_EsigIva5); break;
      case 30: banca[5] = r; break;
      case 31: banca[2] = r; break;
      case 32: banca[3] = r; break;
      case 33: d.Ed_2194 = r; break;
      case 34: d.Ed_2196 = r; break;
      case 35: d.Ed_2197 = r; break;
      case 36: d.Ed_2198 = r; break;
      case 37: {
        const QString s = r.toUpper();
        d.RadioGroup_16 = s == QLatin1String("CC") ? 1 : s == QLatin1String("TZ") ? 2 : 0;
        break;
      }
      case 38: {
        const QString s = r.toUpper();
        d.CheckBox_Autofat = s == QLatin1String("SI") || s == QLatin1String("S");
        break;
      }
      default: break;
    }
  }
  esigibilita = d.Cb_EsigIva5;
  if (NonVuoto(d.Ed_2192) || NonVuoto(d.Ed_2193) || NonVuoto(d.Ed_2195) || NonVuoto(d.Ed_2199d) ||
      NonVuoto(d.Ed_21910) || NonVuoto(d.Ed_21913d))
    d.CheckBox_219 = true;
  if (NonVuoto(d.Ed_ITV) || NonVuoto(d.Ed_PivaV) || NonVuoto(d.Ed_CognV) || NonVuoto(d.Ed_NomeV) ||
      NonVuoto(d.Ed_21914)) {
    d.CheckBox_2191 = true;
    if (NonVuoto(d.Ed_NomeV)) d.CheckBox_FisV = true;
    if (!d.CheckBox_FisV) {
      d.Ed_RagSocV = d.Ed_CognV;
      d.Ed_CognV.clear();
    }
  }
  bool presente37 = false;
  const QString pagamento = Campo(a, 37, presente37);
  if (presente37) d.Cb_CondPag6 = sel.modalitaDaParole(pagamento, d.Cb_CondPag6);
}

ValoriControparteFE ValoriControparteDocumento() {
  ValoriControparteFE v;
  RecArchivio* archivio = DocDiVendita() ? ArchivioClienti : ArchivioFornitori;
  ControparteFENonTrovata = true;
  if (archivio == nullptr || archivio->PE == nullptr) return v;
  CercaAnagraficaDoc(archivio, TestataDocAttiva.REC.NOMECLIFATT, false);
  const ELEM* e = archivio->PElemtr;
  v.trovata = e != nullptr;
  ControparteFENonTrovata = !v.trovata;
  for (int numero : {37, 49, 50, 51, 52, 53, 57, 58})
    if (NumCampoAttivo(archivio, numero) > 0)
      v.campi[numero] = e != nullptr ? LeggiCampoElementoNumPulito(archivio, e, numero) : QString();
  auto cinque = [&](int numero, bool& presente, QString (&valori)[5]) {
    const int p = NumCampoAttivo(archivio, numero);
    presente = p > 0 && p + 4 <= archivio->Arita;
    if (!presente || e == nullptr) return;
    for (int i = 0; i < 5; ++i) {
      const QString t = LeggiCampoElementoPulito(archivio, e, p + i);
      valori[i] = t.section(QStringLiteral("//"), 0, 0).trimmed();
    }
  };
  cinque(64, v.stabilePresente, v.stabile);
  cinque(65, v.rappresentantePresente, v.rappresentante);
  return v;
}

void CompilaDatiFEDaAnagrafica(bool iniziale) {
  const ValoriControparteFE anagrafica = ValoriControparteDocumento();
  ContestoCompilazioneFE c;
  c.vendita = DocDiVendita();
  if (iniziale) {
    c.progressivoFile = ProgressivoNomeFileFE(0);
    c.progressivoInvio = ProgressivoInvioFE(DatiMittenteFE.IdCodice);
    c.rifAmministrazione = DatiMittenteFE.RiferimentoAmministrazione;
    c.codiceArticolo = CodiceArticoloFEOk;
    c.tipoCodice = TipoCodiceArticoloFE;
    RecArchivio* archivio = c.vendita ? ArchivioClienti : ArchivioFornitori;
    REC_254 record{};
    const bool conRecord = archivio != nullptr && archivio->PElemtr != nullptr && anagrafica.trovata;
    if (conRecord) LeggiTestoElemento(archivio, archivio->PElemtr, record);
    for (int n = 1; n <= 38; ++n) {
      QString r = RispostaDatoFE[n];
      if (r.contains(QLatin1Char('['))) {
        r = SostituisciCampiDoc(r);
        if (conRecord) {
          QString espanso;
          EspandiCampiRecord(r, archivio, record, espanso);
          r = espanso;
        }
      }
      c.risposte[n] = r.trimmed();
    }
  }
  CompilaDatiFE(anagrafica, c, iniziale, SelezioneVociFEInstallata, DatiFatturaElettronicaAttivi,
                BancaPagamentoFEDefault, EsigibilitaFEIniziale);
}

void PreparaDatiFEDocumento() {
  DatiFatturaElettronica& d = DatiFatturaElettronicaAttivi;
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  d.Ed_CodUf1 = QStringLiteral("999999");
  CaricaDatiFEDefault(PercorsoParDocXml());
  d.Cb_EsigIva5 = 0;
  for (QString* s : {&d.Edit1, &d.Edit2, &d.Edit3, &d.Edit4, &d.Edit5, &d.Edit6, &d.Edit7,
                     &d.Edit8_RifSdi, &d.Edit9_Cons, &d.Edit10_DtCons})
    s->clear();
  // Every grid starts empty; orders, contracts and conventions stay for the next documents
  // when the window's option says so.
  for (GrigliaFE* g : {&d.StringGrid_215, &d.StringGrid_216, &d.StringGrid_217, &d.StringGrid_218,
                       &d.StringGrid_242, &d.StringGrid_25, &d.StringGrid_Causale})
    g->Svuota();
  if (!XmlMantieniTabelleOk)
    for (GrigliaFE* g : {&d.StringGrid_212, &d.StringGrid_213, &d.StringGrid_214}) g->Svuota();
  CompilaDatiFEDaAnagrafica(true);
  {
    // The document's due dates become the payment rows.
    DocumentoPagamentiFE pagamenti;
    pagamenti.scadenze = t.sScadDoc;
    pagamenti.codicePagamento = t.COPASC9;
    pagamenti.totaleLordo = FormattaNumero(CodFormatoImporti, true, t.TOT_FATTURA);
    pagamenti.totaleFattura = pagamenti.totaleLordo;
    QString messaggio;
    ImportaScadenzePagamenti(pagamenti, false, true, BancaPagamentoFEDefault, d, messaggio);
  }
  if (t.SplitPaymentOk) d.Cb_EsigIva5 = 3;  // "S"
  if (!t.sFattutaPa.isEmpty()) {
    CaricaDatiFatturaElettronica(t.sFattutaPa);
    RiportaPagamentiNeiDatiAggiuntivi(d, DatiPagamentoFE, RighePagamentiFE, TestataDocAttiva.REC);
    if (TestoVuoto(d.Ed_ProgrFile1)) d.Ed_ProgrFile1 = ProgressivoNomeFileFE(0);
    if (TestoVuoto(d.Ed_NumInvio1)) d.Ed_NumInvio1 = ProgressivoInvioFE(DatiMittenteFE.IdCodice);
  }
  CaricaDatiSdi(t.sDati_SdI);
  EsigibilitaFEIniziale = d.Cb_EsigIva5;
}

}  // namespace qo
