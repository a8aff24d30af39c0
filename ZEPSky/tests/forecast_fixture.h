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

}  // namespace weather_fixture
