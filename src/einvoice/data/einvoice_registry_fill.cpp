/*
 * Fills the e-invoice record of a document from the registry, the configured answers and the
 * document itself. ValoriControparteDocumento collects the counterpart's fields,
 * CompilaDatiFEDaAnagrafica adds the sender's settings and the expanded answers, and CompilaDatiFE
 * writes both into the record without reading the archives. PreparaDatiFEDocumento runs the whole
 * sequence: defaults first, then registry and due dates, then the document's own stored data, so
 * that later sources override earlier ones. The counterpart lookup also moves the archive's
 * current element, on which the expansion of the answers depends.
 */
#include "einvoice/data/einvoice_registry_fill.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/einvoice_file_names.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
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
#include "foundation/windows/messages/messages.h"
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
  // Reached only by a value outside the enumeration; the payment methods then serve as the list.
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
  // The functions are given by position, so their order must match the members of SelezioneVociFE.
  return {SelezionaPredefinita, SelezionaModalitaPagamentoDaTesto, TestoVocePredefinito,
          DescrizionePagamentoTipo};
}

// Tells three cases apart. A number the archive does not have gives presente false, and callers
// keep the record's value; a known number without a counterpart found gives presente true and an
// empty text, which clears the old value; otherwise the registry's text is returned.
QString Campo(const ValoriControparteFE& a, int numero, bool& presente) {
  const auto it = a.campi.find(numero);
  presente = it != a.campi.end();
  return presente ? (a.trovata ? it->second : QString()) : QString();
}

bool NonVuoto(const QString& s) { return !TestoVuoto(s); }

// Accepts capitals only, so callers convert to upper case first.
bool DueLettere(const QString& t) {
  return t.size() == 2 && t[0] >= u'A' && t[0] <= u'Z' && t[1] >= u'A' && t[1] <= u'Z';
}

// Whether a position of the structure holds a numbered field of the catalogue.
bool PosizioneNumerata(const RecArchivio* archivio, int posizione) {
  for (int n = 1; n < MaxNumeriCampo; ++n)
    if (NumCampoAttivo(archivio, n) == posizione) return true;
  return false;
}

}  // namespace

// An explicit "E" or "P" at the start decides. Without either, the length of the code does: six
// characters mean a public body, seven do not.
bool PubblicaAmministrazioneDaAnagrafica(const QString& privatoEnte, const QString& codice) {
  const QString v = privatoEnte.trimmed();
  if (v.startsWith(QLatin1Char('E'), Qt::CaseInsensitive)) return true;
  if (v.startsWith(QLatin1Char('P'), Qt::CaseInsensitive)) return false;
  return codice.trimmed().size() == 6;
}

// Returns an empty text when the five values can be used, a block with all of them blank included.
// The values are country, identifier and three name fields, in that order.
QString ControllaRappresentanteFiscaleFE(const QString (&v)[5], const QString (&nomi)[2]) {
  const QString paese = v[0].trimmed().toUpper();
  QString codice = v[1];
  codice.remove(QLatin1Char(' '));
  codice = codice.toUpper();
  const bool conNome = NonVuoto(v[2]) || NonVuoto(v[3]) || NonVuoto(v[4]);
  bool errato = !paese.isEmpty() && !DueLettere(paese);
  // Name fields without an identifier are refused, while a country alone is accepted.
  if (!errato && codice.isEmpty()) errato = conNome;
  if (!errato && !codice.isEmpty()) {
    for (const QChar c : codice)
      if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) errato = true;
    // Letters only as the two of a country in front; that country must be the block's.
    const QString resto = codice.size() > 2 && DueLettere(codice.left(2)) ? codice.mid(2) : codice;
    // After an optional country prefix only digits may remain: "IT01234567890" passes and
    // "IT0123A" is refused.
    for (const QChar c : resto)
      if (!(c >= u'0' && c <= u'9')) errato = true;
    // A shorter resto means a prefix was found. With country "FR" the identifier "DE123" is
    // refused; with a blank country there is nothing to compare and it passes.
    if (!errato && resto.size() < codice.size() && !paese.isEmpty() && codice.left(2) != paese)
      errato = true;
  }
  if (!errato) return QString();
  return QStringLiteral(
             "Rappresentante Fiscale del Cliente non riportato: nell'anagrafica del "
             "Cliente il campo \"") +
         nomi[0] +
         QStringLiteral("\" deve contenere il codice del paese (2 lettere) e il campo \"") +
         nomi[1] + QStringLiteral("\" l'identificativo fiscale (trovati \"") + v[0].trimmed() +
         QStringLiteral("\" e \"") + v[1].trimmed() + QStringLiteral("\")");
}

// CompilaDatiFEDaAnagrafica uses whatever stands here, so another selection can be installed until
// AzzeraStatoCompilazioneFE restores this one.
SelezioneVociFE SelezioneVociFEInstallata = SelezionePredefinita();

void AzzeraStatoCompilazioneFE() { SelezioneVociFEInstallata = SelezionePredefinita(); }

int SelezioneNumericaVoceFE(const QString& testo, int selezione) {
  const QString t = testo.trimmed();
  if (t.isEmpty()) return selezione;
  bool ok = false;
  const int n = t.toInt(&ok);
  // Answers count from 1 and list positions from 0, so "3" gives 2. Blank, zero, negative or
  // non-numeric text keeps the current selection.
  return ok && n > 0 ? n - 1 : selezione;
}

void DividiDataOraFE(const QString& testo, QString& data, QString& ora, QString& minuti) {
  const QString t = testo.trimmed();
  data = t.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
  ora.clear();
  minuti.clear();
  const qsizetype p = t.indexOf(QLatin1Char(':'));
  if (p >= 0) {
    // Takes up to two characters before the colon. For a text ending in " 9:05" they are " 9",
    // trimmed to "9"; if the colon is the second character, min limits the length to the single
    // one in front of it.
    ora = t.mid(std::max<qsizetype>(0, p - 2), std::min<qsizetype>(2, p)).trimmed();
    minuti = t.mid(p + 1, 2).trimmed();
  }
}

// With iniziale false only the counterpart's data are refreshed; the progressives, answers and
// bank defaults belong to the first fill. avvisi may be null, in which case a refused
// representative is dropped without a message.
void CompilaDatiFE(const ValoriControparteFE& a, const ContestoCompilazioneFE& c, bool iniziale,
                   const SelezioneVociFE& sel, DatiFatturaElettronica& d, QString (&banca)[6],
                   int& esigibilita, QStringList* avvisi) {
  if (iniziale) {
    // Documents that are not sales start with both progressives blank.
    d.Ed_ProgrFile1 = c.vendita ? c.progressivoFile : QString();
    d.Ed_NumInvio1 = c.vendita ? c.progressivoInvio : QString();
  }
  bool presente = false;
  QString v = Campo(a, 49, presente);
  if (presente) d.CheckBox_Fis6 = v.startsWith(QLatin1Char('S'), Qt::CaseInsensitive);
  v = Campo(a, 57, presente);
  // Purchases never carry the public-administration mark, whatever the registry says. For sales
  // without field 57 the present mark stays.
  if (!c.vendita) {
    d.RadioButton_UPA6 = false;
  } else if (presente) {
    bool presente53 = false;
    const QString codice = Campo(a, 53, presente53);
    d.RadioButton_UPA6 = PubblicaAmministrazioneDaAnagrafica(v, codice);
  }
  // Derived in every case, so exactly one of the two marks is set even when the first was left as
  // it was.
  d.RadioButton_Prv6 = !d.RadioButton_UPA6;
  v = Campo(a, 50, presente);
  // The record's own nation also goes through CodiceNazioneDef when the registry has no such
  // field.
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
    // The five values are replaced as a group: an incomplete block or a missing counterpart
    // empties them all, so no address of an earlier counterpart remains.
    const bool leggi = a.trovata && a.stabileCompleto;
    for (int i = 0; i < 5; ++i) *s[i] = leggi ? a.stabile[i] : QString();
  }
  if (a.rappresentantePresente) {
    QString* s[] = {&d.Ed_14411_IdP, &d.Ed_14412_Iva, &d.Ed_1442_RagSoc, &d.Ed_1443_Nome,
                    &d.Ed_1444_Cogn};
    bool leggi = a.trovata && a.rappresentanteCompleto;
    if (leggi) {
      // The check runs only on values that would be copied. A refusal empties all five fields
      // below instead of leaving a partly valid block.
      const QString rifiuto =
          ControllaRappresentanteFiscaleFE(a.rappresentante, a.nomiRappresentante);
      if (!rifiuto.isEmpty()) {
        leggi = false;
        if (avvisi != nullptr) *avvisi << rifiuto;
      }
    }
    for (int i = 0; i < 5; ++i) *s[i] = leggi ? a.rappresentante[i] : QString();
  }
  // Both switches follow one key field each and must be set after the copies above. A
  // representative with a country but no identifier, for instance, leaves its block off.
  d.CheckBox_143_StabOrg = NonVuoto(d.Ed_1431_Ind);
  d.CheckBox_144_RapprIt = NonVuoto(d.Ed_14412_Iva);
  if (!iniziale) return;

  // Set before the answers so that answer 6 can replace it.
  d.Ed_Rif_126 = c.rifAmministrazione;
  d.CheckBox_Dett = c.codiceArticolo;
  d.CheckBox_CodArt5 = c.codiceArticolo;
  d.Cbt_TipCod5 = c.tipoCodice;
  for (QString& b : banca) b.clear();

  for (int n = 1; n <= 38; ++n) {
    const QString r = c.risposte[n].trimmed();
    // A blank answer means no preference: the value already in the record remains.
    if (r.isEmpty()) continue;
    QString ora, minuti, data;
    switch (n) {
      case 1: d.Ed_21162 = r; break;
      case 2: d.Cbt_Divisa4 = r; break;
      // Answers 3 to 5 go to rows 1 to 3 of the reason grid.
      case 3: case 4: case 5: d.StringGrid_Causale.ImpostaCella(1, n - 2, r); break;
      case 6: d.Ed_Rif_126 = r; break;
      case 7: d.Cb_TipoPag6 = sel.voce(ListaFE::CondizioniPagamento, r, d.Cb_TipoPag6); break;
      case 8: d.Cb_CondPag6 = sel.voce(ListaFE::ModalitaPagamento, r, d.Cb_CondPag6); break;
      // The bank slots are not filled in answer order: answers 9, 10, 31, 32, 11 and 30 go to
      // slots 0 to 5, the order declared for BancaPagamentoFEDefault.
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
      // Only the first word is kept, so a time written after the date is dropped.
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
        // Any answer other than "CC" or "TZ" selects 0; only a blank one leaves the group
        // unchanged.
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
  // Taken once the answers are in; PreparaDatiFEDocumento sets its value again after loading the
  // document's own data.
  esigibilita = d.Cb_EsigIva5;
  // Filled fields can switch the transport block on but never off. They are the same six that
  // SalvaDatiFEDefault empties for a block that is off, which keeps old defaults from turning it
  // on here.
  if (NonVuoto(d.Ed_2192) || NonVuoto(d.Ed_2193) || NonVuoto(d.Ed_2195) || NonVuoto(d.Ed_2199d) ||
      NonVuoto(d.Ed_21910) || NonVuoto(d.Ed_21913d))
    d.CheckBox_219 = true;
  if (NonVuoto(d.Ed_ITV) || NonVuoto(d.Ed_PivaV) || NonVuoto(d.Ed_CognV) || NonVuoto(d.Ed_NomeV) ||
      NonVuoto(d.Ed_21914)) {
    d.CheckBox_2191 = true;
    // A first name marks the carrier as a natural person, and this must happen before the test
    // below. Without the mark, the text given as surname is moved to the company name, so "Rossi
    // Trasporti" alone ends in Ed_RagSocV.
    if (NonVuoto(d.Ed_NomeV)) d.CheckBox_FisV = true;
    if (!d.CheckBox_FisV) {
      d.Ed_RagSocV = d.Ed_CognV;
      d.Ed_CognV.clear();
    }
  }
  // Comes after the answers so that the counterpart's own payment words take precedence over
  // answer 8. They need the word-based selection because the registry holds free text.
  bool presente37 = false;
  const QString pagamento = Campo(a, 37, presente37);
  if (presente37) d.Cb_CondPag6 = sel.modalitaDaParole(pagamento, d.Cb_CondPag6);
}

ValoriControparteFE ValoriControparteDocumento(const Documento& doc) {
  ValoriControparteFE v;
  RecArchivio* archivio = DocDiVendita(doc.Tipo) ? ArchivioClienti : ArchivioFornitori;
  // Starts as true so that the early return for an archive not loaded also counts as not found.
  ControparteFENonTrovata = true;
  if (archivio == nullptr || archivio->PE == nullptr) return v;
  // The archive keeps this element as its current one, and CompilaDatiFEDaAnagrafica reads it
  // again to expand the answers.
  archivio->PElemtr = CercaElementoCodice(archivio->PE, doc.Testata.REC.NOMECLIFATT);
  const ELEM* e = archivio->PElemtr;
  v.trovata = e != nullptr;
  ControparteFENonTrovata = !v.trovata;
  // A numbered field gets an entry even when the counterpart is missing; that empty entry is what
  // lets Campo distinguish it from a field the archive lacks.
  for (int numero : {37, 49, 50, 51, 52, 53, 57, 58})
    if (NumCampoAttivo(archivio, numero) > 0)
      v.campi[numero] = e != nullptr ? LeggiCampoElementoNumPulito(archivio, e, numero) : QString();
  // Reads a block of five consecutive positions starting at the numbered one. The last must lie
  // within the structure: a start at 20 needs position 24, so an Arita of 23 makes the block
  // incomplete.
  auto cinque = [&](int numero, bool& presente, bool& completo, QString(&valori)[5]) {
    const int p = NumCampoAttivo(archivio, numero);
    presente = p > 0;
    completo = presente && p + 4 <= archivio->Arita;
    // A following position with a number of its own is another field, so the five do not form one
    // block.
    for (int i = 1; i <= 4 && completo; ++i)
      if (PosizioneNumerata(archivio, p + i)) completo = false;
    if (!completo || e == nullptr) return;
    for (int i = 0; i < 5; ++i) {
      const QString t = LeggiCampoElementoPulito(archivio, e, p + i);
      // The part from "//" onwards is left out of the value.
      valori[i] = t.section(QStringLiteral("//"), 0, 0).trimmed();
    }
  };
  cinque(64, v.stabilePresente, v.stabileCompleto, v.stabile);
  cinque(65, v.rappresentantePresente, v.rappresentanteCompleto, v.rappresentante);
  if (v.rappresentanteCompleto) {
    // These names let the refusal message point to the registry fields to correct. Position p + 1
    // exists because the block is complete.
    const int p = NumCampoAttivo(archivio, 65);
    v.nomiRappresentante[0] = LeggiNomeCampo(archivio, p);
    v.nomiRappresentante[1] = LeggiNomeCampo(archivio, p + 1);
  }
  return v;
}

// Answers false for purchases, for an archive that is not loaded or lacks field 70, and for an
// unknown customer. Like the fill, it moves the archive's current element.
bool AddebitoBolloControparteFE(const Documento& doc) {
  if (!DocDiVendita(doc.Tipo)) return false;
  RecArchivio* archivio = ArchivioClienti;
  if (archivio == nullptr || archivio->PE == nullptr || NumCampoAttivo(archivio, 70) <= 0)
    return false;
  archivio->PElemtr = CercaElementoCodice(archivio->PE, doc.Testata.REC.NOMECLIFATT);
  const ELEM* e = archivio->PElemtr;
  return e != nullptr && LeggiCampoElementoNumPulito(archivio, e, 70)
                             .startsWith(QLatin1Char('S'), Qt::CaseInsensitive);
}

// avvisa governs only the messages; refused values are left out either way.
void CompilaDatiFEDaAnagrafica(const Documento& doc, DatiFatturaElettronica& dati, bool iniziale,
                               bool avvisa) {
  // Must come first: it sets the archive's current element, which the record for the placeholders
  // is read from.
  const ValoriControparteFE anagrafica = ValoriControparteDocumento(doc);
  const Rec_TestFatt2v& t = doc.Testata.REC;
  ContestoCompilazioneFE c;
  c.vendita = DocDiVendita(doc.Tipo);
  if (iniziale) {
    c.progressivoFile = ProgressivoNomeFileFE(doc.Anno, doc.Bollettario, t.NumDoc, t.NUM_FATT, 0);
    c.progressivoInvio = ProgressivoInvioFE(DatiMittenteFE.IdCodice, doc.Anno, doc.Bollettario,
                                            t.NumDoc, t.NUM_FATT);
    c.rifAmministrazione = DatiMittenteFE.RiferimentoAmministrazione;
    c.codiceArticolo = CodiceArticoloFEOk;
    c.tipoCodice = TipoCodiceArticoloFE;
    RecArchivio* archivio = c.vendita ? ArchivioClienti : ArchivioFornitori;
    REC_254 record{};
    // Without a counterpart found there is no record to expand from, and only the document's
    // placeholders are replaced.
    const bool conRecord = archivio != nullptr && archivio->PElemtr != nullptr && anagrafica.trovata;
    if (conRecord) LeggiTestoElemento(archivio, archivio->PElemtr, record);
    for (int n = 1; n <= 38; ++n) {
      QString r = RispostaDatoFE[n];
      // Only answers with a "[" go through expansion. The document's fields are replaced first,
      // and the registry then works on that result.
      if (r.contains(QLatin1Char('['))) {
        r = SostituisciCampiDoc(doc, r);
        if (conRecord) {
          QString espanso;
          EspandiCampiRecord(r, archivio, record, espanso);
          r = espanso;
        }
      }
      c.risposte[n] = r.trimmed();
    }
  }
  QStringList avvisi;
  CompilaDatiFE(anagrafica, c, iniziale, SelezioneVociFEInstallata, dati, BancaPagamentoFEDefault,
                EsigibilitaFEIniziale, &avvisi);
  if (avvisa)
    for (const QString& a : avvisi) Avvisa(a);
}

// The credit note is tested first, so it wins over a deferred sub-type, and it also switches on
// the block of linked invoices.
void ImpostaTipoDocumentoXml(const Rec_TestFatt2v& t, DatiFatturaElettronica& d) {
  // Sub-types 2 and 10 are the deferred invoices (made from delivery notes).
  const bool differita = t.TipoDocForn2 == 2 || t.TipoDocForn2 == 10;
  if (t.NotaCreditoOk) {
    d.Cb_TipDoc4 = 3;
    d.CheckBox_216 = true;
  } else if (differita && !t.FE_SemplificataOk && VociTipoDocumentoOrdinaria().size() > 14) {
    d.Cb_TipDoc4 = 14;
  } else {
    d.Cb_TipDoc4 = 0;
  }
}

// The order of the steps is the precedence of the sources. testoDefault lets a caller preparing
// many documents read the default file once; a null pointer reads it on each call.
void PreparaDatiFEDocumento(Documento& doc, DatiFatturaElettronica& d,
                            std::optional<QString>* testoDefault) {
  Rec_TestFatt2v& t = doc.Testata.REC;
  d.Ed_CodUf1 = QStringLiteral("999999");
  if (testoDefault == nullptr) {
    CaricaDatiFEDefault(PercorsoParDocXml(), d);
  } else {
    // Filled on first use. An empty text counts as a value, so a missing file is not looked for
    // again either.
    if (!testoDefault->has_value()) *testoDefault = LeggiTestoDatiFEDefault(PercorsoParDocXml());
    CaricaDatiFatturaElettronica(**testoDefault, d);
  }
  // Clears the default's chargeability, so that an answer, split payment or the document's own
  // data decides it.
  d.Cb_EsigIva5 = 0;
  for (QString* s : {&d.Edit1, &d.Edit2, &d.Edit3, &d.Edit4, &d.Edit5, &d.Edit6, &d.Edit7,
                     &d.Edit8_RifSdi, &d.Edit9_Cons, &d.Edit10_DtCons})
    s->clear();
  ImpostaTipoDocumentoXml(t, d);
  // Every grid starts empty; orders, contracts and conventions stay for the next documents
  // when the window's option says so.
  for (GrigliaFE* g : {&d.StringGrid_215, &d.StringGrid_216, &d.StringGrid_217, &d.StringGrid_218,
                       &d.StringGrid_242, &d.StringGrid_25, &d.StringGrid_Causale})
    g->Svuota();
  if (!XmlMantieniTabelleOk)
    for (GrigliaFE* g : {&d.StringGrid_212, &d.StringGrid_213, &d.StringGrid_214}) g->Svuota();
  // The registry's values are used only by a document without data of its own: only then is a
  // refused value worth a message.
  CompilaDatiFEDaAnagrafica(doc, d, true, t.sFattutaPa.isEmpty());
  {
    // The document's due dates become the payment rows.
    DocumentoPagamentiFE pagamenti;
    pagamenti.scadenze = t.sScadDoc;
    pagamenti.codicePagamento = t.COPASC9;
    // No single payment amounts are at hand here, so the same formatted total serves as gross and
    // as invoice total.
    pagamenti.totaleLordo = ImportoStd(t.TOT_FATTURA, true);
    pagamenti.totaleFattura = pagamenti.totaleLordo;
    QString messaggio;
    ImportaScadenzePagamenti(pagamenti, false, true, BancaPagamentoFEDefault, d, messaggio);
  }
  // Overrides the answer for chargeability, but is itself replaced when the document has stored
  // data.
  if (t.SplitPaymentOk) d.Cb_EsigIva5 = 3;  // "S"
  if (!t.sFattutaPa.isEmpty()) {
    // Stored data replace the defaults, registry values and payment rows prepared above for every
    // field the text holds.
    CaricaDatiFatturaElettronica(t.sFattutaPa, d);
    RiportaPagamentiNeiDatiAggiuntivi(d, DatiPagamentoFE, RighePagamentiFE, t);
    // A copied document arrives with blank progressives from AzzeraDatiFEDocumento; they are
    // computed here from its own numbers.
    if (TestoVuoto(d.Ed_ProgrFile1))
      d.Ed_ProgrFile1 = ProgressivoNomeFileFE(doc.Anno, doc.Bollettario, t.NumDoc, t.NUM_FATT, 0);
    if (TestoVuoto(d.Ed_NumInvio1))
      d.Ed_NumInvio1 = ProgressivoInvioFE(DatiMittenteFE.IdCodice, doc.Anno, doc.Bollettario,
                                          t.NumDoc, t.NUM_FATT);
  }
  // The exchange-system fields are not part of the data text, so they are loaded separately, with
  // or without stored data.
  CaricaDatiSdi(t.sDati_SdI, t, d);
  // Taken last, as the final starting position after every source has been applied.
  EsigibilitaFEIniziale = d.Cb_EsigIva5;
}

}  // namespace qo
