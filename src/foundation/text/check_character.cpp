#include "foundation/text/check_character.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <array>
#include <climits>

namespace qo {

namespace {

// Odd-position values of the Italian fiscal code, indexed by the value of a letter A..Z
// (0..25) or of a digit 0..9 (0..9).
constexpr std::array<int, 26> TabellaDispari = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                                20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

// The masking key of stored passwords, as Windows-1252 bytes. Every byte lies above 0x9F,
// so that any ASCII character of a password comes out masked. It must never change: the
// settings files of every installation hold passwords masked with it.
constexpr std::array<unsigned char, 8> ChiaveMaschera = {0xA7, 0xDE, 0xBF, 0xE6,
                                                         0xD7, 0xB5, 0xF0, 0xB6};

const std::array<QString, NumeroTipiPagamento> NomiPagamento = {
    QStringLiteral("Contanti"), QStringLiteral("Carta"),        QStringLiteral("Bancomat"),
    QStringLiteral("Assegno"),  QStringLiteral("Non riscosso"), QStringLiteral("Ticket")};

bool Vocale(QChar c) {
  switch (c.unicode()) {
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U':
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
      return true;
    default:
      return false;
  }
}

// A word abbreviated to its letters before the first vowel from the third letter on, and a
// dot, when that vowel comes before the last letter.
QString AbbreviaParola(const QString& parola) {
  for (qsizetype i = 2; i < parola.size() - 1; ++i)
    if (Vocale(parola[i])) return parola.left(i) + u'.';
  return parola;
}

}  // namespace

QChar CarattereControllo(const QString& codice) {
  if (TestoVuoto(codice)) return u'*';
  int somma = 0;
  for (qsizetype i = 0; i < codice.size(); ++i) {
    const char16_t c = codice[i].unicode();
    int n = 0;
    if (c >= 'A' && c <= 'Z') {
      n = c - 'A';
    } else if (c >= '0' && c <= '9') {
      n = c - '0';
    } else {
      return u'*';
    }
    // Position i + 1 counts from 1: the odd positions take the table.
    somma += (i % 2 == 0) ? TabellaDispari[n] : n;
  }
  return QChar(u'0' + somma % 10);
}

void AggiungiCarattereControllo(const QString& codice, QString& testo) {
  const QString alfanumerici = SoloAlfanumericiMaiuscolo(codice);
  testo = alfanumerici.isEmpty() ? codice : codice + CarattereControllo(alfanumerici);
}

QString AggiungiCarattereControllo(const QString& codice) {
  QString testo;
  AggiungiCarattereControllo(codice, testo);
  return testo;
}

void CodiceNazioneDef(const QString& testo, QString& codice) {
  codice = PulisciTesto(testo).toUpper();
  if (codice.isEmpty()) codice = QStringLiteral("IT");
}

QString CodiceNazioneDef(const QString& testo) {
  QString codice;
  CodiceNazioneDef(testo, codice);
  return codice;
}

void ControllaCodiceNazione(const QString& testo, QString& codice) {
  CodiceNazioneDef(testo, codice);
  if (codice.size() != 2)
    AvvisaTradotto(
        QStringLiteral("Il codice della nazione deve essere di due caratteri (es IT) e "
                       "deve seguire lo standard ISO 3166-1 alpha-2 code"));
  codice = codice.left(2);
}

QString ControllaCodiceNazione(const QString& testo) {
  QString codice;
  ControllaCodiceNazione(testo, codice);
  return codice;
}

bool ContieneCaratteriDi(const QString& testo, const QString& insieme) {
  QString t = testo.toUpper();
  QString s = insieme.toUpper();
  t.remove(u' ');
  s.remove(u' ');
  if (t.isEmpty() || s.isEmpty()) return true;
  return std::any_of(t.cbegin(), t.cend(), [&s](QChar c) { return s.contains(c); });
}

void MascheraPassword(const QString& testo, QString& risultato) {
  QByteArray byte = platform::AWindows1252(testo);
  size_t k = 0;
  for (char& b : byte) {
    if (k >= ChiaveMaschera.size()) k = 0;
    const auto c = static_cast<unsigned char>(b);
    const unsigned char x = c ^ ChiaveMaschera[k];
    // A result below 32 would be a control character in the file: that byte stays as it
    // is, and the same key byte meets it again when the text is unmasked. A control
    // character of the text stays as well: masked into a printable byte, it could never be
    // unmasked, since its way back falls below 32.
    if (c >= 32 && x >= 32) b = static_cast<char>(x);
    ++k;
  }
  risultato = platform::DaWindows1252(byte);
}

QString MascheraPassword(const QString& testo) {
  QString risultato;
  MascheraPassword(testo, risultato);
  return risultato;
}

int LarghezzaRigaScontrino() {
  if (CaratteriDescrizioneScontrino > 0) return CaratteriDescrizioneScontrino;
  switch (TipoRegistratoreCassa) {
    case 12:
      return 24;
    case 13:
    case 14:
      return 32;
    default:
      return 20;
  }
}

void EtichettaCodiceLotteria(const QString& codice, int larghezza, QString& testo) {
  if (larghezza >= 24)
    testo = QStringLiteral("Codice Lotteria ") + codice;
  else if (larghezza >= 17)
    testo = QStringLiteral("Cod.Lot. ") + codice;
  else if (larghezza >= 12)
    testo = QStringLiteral("Cod ") + codice;
  else
    testo = codice;
}

QString EtichettaCodiceLotteria(const QString& codice, int larghezza) {
  QString testo;
  EtichettaCodiceLotteria(codice, larghezza, testo);
  return testo;
}

void AbbreviaDescrizioneScontrino(const QString& testo, int larghezza, QString& risultato) {
  const QString t = PulisciTesto(RiduciSpazi(testo));
  if (t.size() <= larghezza) {
    risultato = t;
    return;
  }
  const QStringList parole = t.split(u' ');
  auto resto = [&parole](qsizetype da) { return parole.mid(da).join(u' '); };
  QString corto;
  qsizetype presi = 0;
  while (presi < parole.size()) {
    const QString parola = larghezza >= 15 ? AbbreviaParola(parole[presi]) : parole[presi];
    corto = corto.isEmpty() ? parola : corto + u' ' + parola;
    ++presi;
    if (presi < parole.size() && corto.size() + 1 + resto(presi).size() <= larghezza) break;
  }
  if (presi < parole.size()) corto += u' ' + resto(presi);
  risultato = corto.left(std::max(larghezza, 0));
}

QString AbbreviaDescrizioneScontrino(const QString& testo, int larghezza) {
  QString risultato;
  AbbreviaDescrizioneScontrino(testo, larghezza, risultato);
  return risultato;
}

int RepartoScontrino(double valore) {
  const double arrotondato = Arrotonda(valore);
  const int v =
      (arrotondato >= INT_MIN && arrotondato <= INT_MAX) ? static_cast<int>(arrotondato) : 0;
  const int principale = std::clamp(RepartoPrincipale, 1, 4);
  if (TipoReparto > 1 && v > 0) return v;
  if (TipoReparto != 1) return principale;
  for (int reparto = 1; reparto <= 4; ++reparto)
    if (IvaReparto[reparto] == v) return reparto;
  return principale;
}

void NomeTipoPagamento(int tipo, QString& nome) {
  nome = (tipo >= 0 && tipo < NumeroTipiPagamento) ? NomiPagamento[tipo] : NomiPagamento[0];
}

QString NomeTipoPagamento(int tipo) {
  QString nome;
  NomeTipoPagamento(tipo, nome);
  return nome;
}

void ElencoNomiPagamento(QString& elenco) {
  elenco.clear();
  for (const QString& nome : NomiPagamento) elenco += FormattaCampo(nome);
}

QString ElencoNomiPagamento() {
  QString elenco;
  ElencoNomiPagamento(elenco);
  return elenco;
}

void NomeTipoPagamentoPers(int tipo, QString& nome) {
  nome = PulisciTesto(EstraiCampoN(NomiTipiPagamentoPers, tipo + 1));
  if (nome.isEmpty()) NomeTipoPagamento(tipo, nome);
}

QString NomeTipoPagamentoPers(int tipo) {
  QString nome;
  NomeTipoPagamentoPers(tipo, nome);
  return nome;
}

void NumeroPagamentoRegistratore(int tipo, QString& testo) {
  testo = PulisciTesto(EstraiCampoN(CodiciPagamentoCassa, tipo + 1));
  if (testo.isEmpty()) testo = QString::number(tipo + 1);
}

QString NumeroPagamentoRegistratore(int tipo) {
  QString testo;
  NumeroPagamentoRegistratore(tipo, testo);
  return testo;
}

void ImpostaOrdinePagamenti(const QString& seiCifre) {
  if (PulisciTesto(CodiciPagamentoCassa).size() >= 9) return;
  const QString cifre = seiCifre.leftJustified(NumeroTipiPagamento, u' ');
  QString lista;
  for (QChar c : cifre) lista += FormattaCampo(QString(c));
  CodiciPagamentoCassa = lista;
}

void OrdinePagamentiPredefinito(int tipoRegistratore) {
  switch (tipoRegistratore) {
    case 10:
    case 12:
      ImpostaOrdinePagamenti(QStringLiteral("133245"));
      break;
    case 11:
      ImpostaOrdinePagamenti(QStringLiteral("156324"));
      break;
    case 13:
      ImpostaOrdinePagamenti(QStringLiteral("146325"));
      break;
    case 14:
      ImpostaOrdinePagamenti(QStringLiteral("155023"));
      break;
    default:
      break;
  }
}

}  // namespace qo
