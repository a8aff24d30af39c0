// Forecast documents as the weather service writes them, for the reader, the run and the
// end-to-end tests.
#pragma once

#include <string>

namespace weather_fixture {

struct Current {
  std::string text = "Partly Sunny";
  int icon = 3;
  int temperature = 50;
  int realfeel = 47;
  std::string direction = "NNW";
  int windspeed = 12;
  std::string humidity = "85%";
  int visibility = 10;
  std::string pressure = "30.12";
  int state = 2;
};

// Day n (1 to days) of a forecast starting on 12/17/2026: obsdate 12/(16+n)/2026, low 30+n,
// high 40+n, "Cloudy n", icon n.
inline std::string Days(int days) {
  std::string text = "<forecast>";
  for (int n = 1; n <= days; ++n) {
    const std::string number = std::to_string(n);
    text += "<day number=\"" + number + "\"><obsdate>12/" + std::to_string(16 + n) + "/2026</obsdate>" +
            "<daycode>x</daycode><daytime><txtshort>Cloudy " + number + "</txtshort><weathericon>" + number +
            "</weathericon><hightemperature>" + std::to_string(40 + n) + "</hightemperature><lowtemperature>" +
            std::to_string(30 + n) + "</lowtemperature></daytime></day>";
  }
  return text + "</forecast>";
}

inline std::string Document(const Current& c = {}, char unit = 'F', int days = 10, bool withCurrent = true) {
  std::string text = "<?xml version=\"1.0\"?><adc_database><units><temp>";
  text += unit;
  text += "</temp><dist>MI</dist><speed>MPH</speed></units>";
  text += "<local><city>London</city><time>08:30</time></local>";
  text += "<planets><sun rise=\"7:58 AM\" set=\"3:51 PM\" /></planets>";
  if (withCurrent) {
    text += "<currentconditions><pressure state=\"" + std::to_string(c.state) + "\">" + c.pressure +
            "</pressure><temperature>" + std::to_string(c.temperature) + "</temperature><realfeel>" +
            std::to_string(c.realfeel) + "</realfeel><humidity>" + c.humidity + "</humidity><weathertext>" + c.text +
            "</weathertext><weathericon>" + std::to_string(c.icon) + "</weathericon><windspeed>" +
            std::to_string(c.windspeed) + "</windspeed><winddirection>" + c.direction +
            "</winddirection><visibility>" + std::to_string(c.visibility) + "</visibility></currentconditions>";
  }
  text += Days(days);
  return text + "</adc_database>";
}

// A document as the services that answer this request today write it: attributes on every
// element, CRLF line ends and indentation, elements the reader skips (some whose names begin like
// those it reads), each day's figures in nested daytime and nighttime blocks.
// Day n (1 to days): obsdate 12/(16+n)/2026, daytime low 30+n, high 50+n, "<dayText> n", icon
// 10+n; the nighttime block's figures are all other.
struct Service {
  bool current = true;
  bool sun = true;
  int days = 10;
  char unit = 'F';
  std::string text = "Mostly Cloudy";  // the current conditions' text, as written
  std::string dayText = "Showers";     // as written
  int dayWithoutHigh = 0;              // a day whose blocks hold no high temperature
};

inline std::string ServiceDocument(const Service& s = {}) {
  std::string t = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";
  t += "<adc_database xmlns=\"http://www.accuweather.com\">\r\n";
  t += "  <units system=\"us\">\r\n    <temp unit=\"deg\">";
  t += s.unit;
  t += "</temp>\r\n    <dist unit=\"d\">MI</dist>\r\n  </units>\r\n";
  t += "  <local tz=\"0\">\r\n    <city id=\"1\">London</city>\r\n    <time kind=\"local\">08:30</time>\r\n  </local>\r\n";
  t += "  <planets count=\"2\">\r\n";
  if (s.sun) t += "    <sun set=\"4:02 PM\" rise=\"8:01 AM\" visible=\"yes\" />\r\n";
  t += "    <moon phase=\"3\" rise=\"1:00 PM\" set=\"2:00 AM\" />\r\n  </planets>\r\n";
  if (s.current) {
    t += "  <currentconditions daylight=\"True\" observed=\"08:00\">\r\n"
         "    <url kind=\"page\">http://127.0.0.1/current</url>\r\n"
         "    <pressure unit=\"in\" state=\"3\">29.92</pressure>\r\n"
         "    <temperature unit=\"F\">48</temperature>\r\n"
         "    <realfeel unit=\"F\">44</realfeel>\r\n"
         "    <humidity unit=\"percent\">71%</humidity>\r\n"
         "    <weathertext lang=\"en\">" + s.text + "</weathertext>\r\n"
         "    <weathericon set=\"2\">06</weathericon>\r\n"
         "    <windgusts unit=\"mph\">20</windgusts>\r\n"
         "    <windspeed unit=\"mph\">9</windspeed>\r\n"
         "    <winddirection degrees=\"225\">SW</winddirection>\r\n"
         "    <visibility unit=\"mi\">8</visibility>\r\n"
         "  </currentconditions>\r\n";
  }
  t += "  <forecast count=\"" + std::to_string(s.days) + "\">\r\n";
  for (int n = 1; n <= s.days; ++n) {
    const std::string number = std::to_string(n);
    const bool high = n != s.dayWithoutHigh;
    t += "    <day number=\"" + number + "\" kind=\"forecast\">\r\n"
         "      <obsdate format=\"mdy\">12/" + std::to_string(16 + n) + "/2026</obsdate>\r\n"
         "      <daycode lang=\"en\">Day " + number + "</daycode>\r\n"
         "      <sunrise unit=\"time\">7:5" + std::to_string(n % 10) + " AM</sunrise>\r\n"
         "      <sunset unit=\"time\">3:5" + std::to_string(n % 10) + " PM</sunset>\r\n"
         "      <daytime period=\"day\">\r\n"
         "        <txtshort lang=\"en\">" + s.dayText + " " + number + "</txtshort>\r\n"
         "        <txtlong lang=\"en\">Long text</txtlong>\r\n"
         "        <weathericon set=\"2\">" + std::to_string(10 + n) + "</weathericon>\r\n" +
         (high ? "        <hightemperature unit=\"F\">" + std::to_string(50 + n) + "</hightemperature>\r\n" : "") +
         "        <lowtemperature unit=\"F\">" + std::to_string(30 + n) + "</lowtemperature>\r\n"
         "        <realfeelhigh unit=\"F\">70</realfeelhigh>\r\n"
         "      </daytime>\r\n"
         "      <nighttime period=\"night\">\r\n"
         "        <txtshort lang=\"en\">Clear</txtshort>\r\n"
         "        <weathericon set=\"2\">33</weathericon>\r\n" +
         (high ? "        <hightemperature unit=\"F\">99</hightemperature>\r\n" : "") +
         "        <lowtemperature unit=\"F\">-9</lowtemperature>\r\n"
         "      </nighttime>\r\n"
         "    </day>\r\n";
  }
  return t + "  </forecast>\r\n</adc_database>\r\n";
}

// The same document on one line, without its line ends and indentation.
inline std::string OnOneLine(const std::string& document) {
  std::string out;
  for (std::size_t i = 0; i < document.size(); ++i) {
    if (document[i] != '\r' && document[i] != '\n') {
      out += document[i];
      continue;
    }
    while (i + 1 < document.size() && (document[i + 1] == ' ' || document[i + 1] == '\n')) ++i;
  }
  return out;
}

}  // namespace weather_fixture
